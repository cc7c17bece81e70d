-- Companies and their branches (ZAVIK_FIS).

create table "ZAVIK_FIS"."EMPRESA" (
  "CODIGO_EMPRESA"  numeric(4)    not null,
  "RAZAO_SOCIAL"    varchar(100)  not null,
  "NOME_FANTASIA"   varchar(60),
  "CNPJ"            varchar(18),
  "CIDADE"          varchar(60),
  "UF"              varchar(2),
  "LOGOTIPO"        bytea,
  "ATIVO"           numeric(1)    default 1 not null,
  constraint "PK_EMPRESA" primary key ("CODIGO_EMPRESA"),
  constraint "CK_EMPRESA_CODIGO" check ("CODIGO_EMPRESA" > 0),
  constraint "CK_EMPRESA_ATIVO" check ("ATIVO" in (0, 1))
);
comment on table "ZAVIK_FIS"."EMPRESA" is 'Empresa';
comment on column "ZAVIK_FIS"."EMPRESA"."CODIGO_EMPRESA" is 'Código da empresa';
comment on column "ZAVIK_FIS"."EMPRESA"."RAZAO_SOCIAL" is 'Razão social';

-- A branch (CODIGO_EMPRESA_FILIAL) uses the chart of accounts of its head office
-- (CODIGO_EMPRESA).
create table "ZAVIK_FIS"."FILIAL" (
  "CODIGO_EMPRESA"         numeric(4) not null,
  "CODIGO_EMPRESA_FILIAL"  numeric(4) not null,
  constraint "PK_FILIAL" primary key ("CODIGO_EMPRESA", "CODIGO_EMPRESA_FILIAL"),
  constraint "FK_FILIAL_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "FK_FILIAL_EMPRESA_FILIAL" foreign key ("CODIGO_EMPRESA_FILIAL")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "CK_FILIAL_DIFERENTE" check ("CODIGO_EMPRESA" <> "CODIGO_EMPRESA_FILIAL")
);
create index "IX_FILIAL_FILIAL" on "ZAVIK_FIS"."FILIAL" ("CODIGO_EMPRESA_FILIAL");
comment on table "ZAVIK_FIS"."FILIAL" is 'Filial';
