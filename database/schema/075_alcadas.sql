-- Purchase approval workflow (ZAVIK_GER): per company, rules by cost object (direct
-- application) and by family and group (stock). A rule with ALCADA_VALOR = 0 names its
-- approval levels (NIVEL_1..NIVEL_4, the approvers' user names); a rule with
-- ALCADA_VALOR = 1 takes its levels from value ranges (the *_VALOR tables, ALCADA_VALOR
-- there being the upper limit of the range).

create table "ZAVIK_GER"."ALCADA_WF" (
  "ID_ALCADA_WF"    numeric(10)  not null,
  "CODIGO_EMPRESA"  numeric(4)   not null,
  "DESCRICAO"       varchar(60)  not null,
  constraint "PK_ALCADA_WF" primary key ("ID_ALCADA_WF"),
  constraint "FK_ALCADA_WF_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA")
);
create index "IX_ALCADA_WF_EMPRESA" on "ZAVIK_GER"."ALCADA_WF" ("CODIGO_EMPRESA");
comment on table "ZAVIK_GER"."ALCADA_WF" is 'Alçada de Compras';

create table "ZAVIK_GER"."ALCADA_WF_CUSTO" (
  "ID_ALCADA_WF_CUSTO"   numeric(10)  not null,
  "ID_ALCADA_WF"         numeric(10)  not null,
  "CODIGO_OBJETO_CUSTO"  numeric(10)  not null,
  "ALCADA_VALOR"         numeric(1)   default 0 not null,
  "NIVEL_1"              varchar(30),
  "NIVEL_2"              varchar(30),
  "NIVEL_3"              varchar(30),
  "NIVEL_4"              varchar(30),
  constraint "PK_ALCADA_WF_CUSTO" primary key ("ID_ALCADA_WF_CUSTO"),
  constraint "FK_ALCADA_WF_CUSTO_WF" foreign key ("ID_ALCADA_WF")
    references "ZAVIK_GER"."ALCADA_WF" ("ID_ALCADA_WF") on delete cascade,
  constraint "FK_ALCADA_WF_CUSTO_OBJETO" foreign key ("CODIGO_OBJETO_CUSTO")
    references "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO"),
  constraint "CK_ALCADA_WF_CUSTO_VALOR" check ("ALCADA_VALOR" in (0, 1))
);
create index "IX_ALCADA_WF_CUSTO_OBJETO" on "ZAVIK_GER"."ALCADA_WF_CUSTO"
  ("CODIGO_OBJETO_CUSTO", "ID_ALCADA_WF", "ALCADA_VALOR");
create index "IX_ALCADA_WF_CUSTO_WF" on "ZAVIK_GER"."ALCADA_WF_CUSTO" ("ID_ALCADA_WF");
comment on table "ZAVIK_GER"."ALCADA_WF_CUSTO" is 'Regra de Alçada por Objeto de Custo';

create table "ZAVIK_GER"."ALCADA_WF_CUSTO_VALOR" (
  "ID_ALCADA_WF_CUSTO_VALOR"  numeric(10)    not null,
  "ID_ALCADA_WF_CUSTO"        numeric(10)    not null,
  "ALCADA_VALOR"              numeric(15,2)  not null,
  "NIVEL_1"                   varchar(30),
  "NIVEL_2"                   varchar(30),
  "NIVEL_3"                   varchar(30),
  "NIVEL_4"                   varchar(30),
  constraint "PK_ALCADA_WF_CUSTO_VALOR" primary key ("ID_ALCADA_WF_CUSTO_VALOR"),
  constraint "FK_ALCADA_WF_CUSTO_VALOR" foreign key ("ID_ALCADA_WF_CUSTO")
    references "ZAVIK_GER"."ALCADA_WF_CUSTO" ("ID_ALCADA_WF_CUSTO") on delete cascade,
  constraint "CK_ALCADA_WF_CUSTO_VALOR_LIMITE" check ("ALCADA_VALOR" > 0)
);
create index "IX_ALCADA_WF_CUSTO_VALOR" on "ZAVIK_GER"."ALCADA_WF_CUSTO_VALOR" ("ID_ALCADA_WF_CUSTO");
comment on table "ZAVIK_GER"."ALCADA_WF_CUSTO_VALOR" is 'Faixa de Valor da Alçada por Objeto de Custo';

create table "ZAVIK_GER"."ALCADA_WF_GRUPO" (
  "ID_ALCADA_WF_GRUPO"  numeric(10)  not null,
  "ID_ALCADA_WF"        numeric(10)  not null,
  "CODIGO_FAMILIA"      numeric(4)   not null,
  "CODIGO_GRUPO"        numeric(4)   not null,
  "ALCADA_VALOR"        numeric(1)   default 0 not null,
  "NIVEL_1"             varchar(30),
  "NIVEL_2"             varchar(30),
  "NIVEL_3"             varchar(30),
  "NIVEL_4"             varchar(30),
  constraint "PK_ALCADA_WF_GRUPO" primary key ("ID_ALCADA_WF_GRUPO"),
  constraint "FK_ALCADA_WF_GRUPO_WF" foreign key ("ID_ALCADA_WF")
    references "ZAVIK_GER"."ALCADA_WF" ("ID_ALCADA_WF") on delete cascade,
  constraint "FK_ALCADA_WF_GRUPO_GRUPO" foreign key ("CODIGO_FAMILIA", "CODIGO_GRUPO")
    references "ZAVIK_MAT"."GRUPO" ("CODIGO_FAMILIA", "CODIGO_GRUPO"),
  constraint "CK_ALCADA_WF_GRUPO_VALOR" check ("ALCADA_VALOR" in (0, 1))
);
create index "IX_ALCADA_WF_GRUPO_GRUPO" on "ZAVIK_GER"."ALCADA_WF_GRUPO"
  ("CODIGO_FAMILIA", "CODIGO_GRUPO", "ID_ALCADA_WF", "ALCADA_VALOR");
create index "IX_ALCADA_WF_GRUPO_WF" on "ZAVIK_GER"."ALCADA_WF_GRUPO" ("ID_ALCADA_WF");
comment on table "ZAVIK_GER"."ALCADA_WF_GRUPO" is 'Regra de Alçada por Família e Grupo';

create table "ZAVIK_GER"."ALCADA_WF_GRUPO_VALOR" (
  "ID_ALCADA_WF_GRUPO_VALOR"  numeric(10)    not null,
  "ID_ALCADA_WF_GRUPO"        numeric(10)    not null,
  "ALCADA_VALOR"              numeric(15,2)  not null,
  "NIVEL_1"                   varchar(30),
  "NIVEL_2"                   varchar(30),
  "NIVEL_3"                   varchar(30),
  "NIVEL_4"                   varchar(30),
  constraint "PK_ALCADA_WF_GRUPO_VALOR" primary key ("ID_ALCADA_WF_GRUPO_VALOR"),
  constraint "FK_ALCADA_WF_GRUPO_VALOR" foreign key ("ID_ALCADA_WF_GRUPO")
    references "ZAVIK_GER"."ALCADA_WF_GRUPO" ("ID_ALCADA_WF_GRUPO") on delete cascade,
  constraint "CK_ALCADA_WF_GRUPO_VALOR_LIMITE" check ("ALCADA_VALOR" > 0)
);
create index "IX_ALCADA_WF_GRUPO_VALOR" on "ZAVIK_GER"."ALCADA_WF_GRUPO_VALOR" ("ID_ALCADA_WF_GRUPO");
comment on table "ZAVIK_GER"."ALCADA_WF_GRUPO_VALOR" is 'Faixa de Valor da Alçada por Família e Grupo';
