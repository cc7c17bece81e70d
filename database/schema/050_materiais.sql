-- Materials, their classification, warehouses and stock registration (ZAVIK_MAT).

create table "ZAVIK_MAT"."UNIDADE_MEDIDA" (
  "CODIGO_UNIDADE_MEDIDA"  varchar(6)   not null,
  "DESCRICAO"              varchar(40)  not null,
  constraint "PK_UNIDADE_MEDIDA" primary key ("CODIGO_UNIDADE_MEDIDA")
);
comment on table "ZAVIK_MAT"."UNIDADE_MEDIDA" is 'Unidade de Medida';
comment on column "ZAVIK_MAT"."UNIDADE_MEDIDA"."CODIGO_UNIDADE_MEDIDA" is 'Código da unidade de medida';

-- How a material is obtained: CONFIRMA = 1 sends new requests to approval, COMPRA = 0
-- means the material is not bought at all.
create table "ZAVIK_MAT"."IDENTIFICACAO" (
  "CODIGO_IDENTIFICACAO"  numeric(4)   not null,
  "DESCRICAO"             varchar(60)  not null,
  "CONFIRMA"              numeric(1)   default 0 not null,
  "COMPRA"                numeric(1)   default 1 not null,
  constraint "PK_IDENTIFICACAO" primary key ("CODIGO_IDENTIFICACAO"),
  constraint "CK_IDENTIFICACAO_FLAGS" check ("CONFIRMA" in (0, 1) and "COMPRA" in (0, 1))
);
comment on table "ZAVIK_MAT"."IDENTIFICACAO" is 'Identificação de Material';

create table "ZAVIK_MAT"."FAMILIA" (
  "CODIGO_FAMILIA"  numeric(4)   not null,
  "NOME"            varchar(60)  not null,
  "ATIVO"           numeric(1)   default 1 not null,
  constraint "PK_FAMILIA" primary key ("CODIGO_FAMILIA"),
  constraint "CK_FAMILIA_ATIVO" check ("ATIVO" in (0, 1))
);
comment on table "ZAVIK_MAT"."FAMILIA" is 'Família de Material';
comment on column "ZAVIK_MAT"."FAMILIA"."CODIGO_FAMILIA" is 'Código da família';

-- A group of a family. CONTA_CONTABIL is the account number its stock lines are charged
-- to (when CONFIG_ZAVIK.UTILIZA_GRUPO_CONTAS = 0); CODIGO_EMPENHO its own commitment.
create table "ZAVIK_MAT"."GRUPO" (
  "CODIGO_FAMILIA"  numeric(4)   not null,
  "CODIGO_GRUPO"    numeric(4)   not null,
  "NOME"            varchar(60)  not null,
  "ATIVO"           numeric(1)   default 1 not null,
  "CONTA_CONTABIL"  numeric(12),
  "CODIGO_EMPENHO"  numeric(12),
  constraint "PK_GRUPO" primary key ("CODIGO_FAMILIA", "CODIGO_GRUPO"),
  constraint "FK_GRUPO_FAMILIA" foreign key ("CODIGO_FAMILIA")
    references "ZAVIK_MAT"."FAMILIA" ("CODIGO_FAMILIA"),
  constraint "FK_GRUPO_EMPENHO" foreign key ("CODIGO_EMPENHO")
    references "ZAVIK_GER"."EMPENHO" ("CODIGO_EMPENHO"),
  constraint "CK_GRUPO_ATIVO" check ("ATIVO" in (0, 1))
);
comment on table "ZAVIK_MAT"."GRUPO" is 'Grupo de Material';
comment on column "ZAVIK_MAT"."GRUPO"."CODIGO_GRUPO" is 'Código do grupo';

-- The groups each user works with; SOLICITA_COMPRA = 1 lets him request their materials.
create table "ZAVIK_MAT"."GRUPO_USUARIO" (
  "CODIGO_FAMILIA"   numeric(4)   not null,
  "CODIGO_GRUPO"     numeric(4)   not null,
  "USUARIO"          varchar(30)  not null,
  "SOLICITA_COMPRA"  numeric(1)   default 0 not null,
  constraint "PK_GRUPO_USUARIO" primary key ("CODIGO_FAMILIA", "CODIGO_GRUPO", "USUARIO"),
  constraint "FK_GRUPO_USUARIO_GRUPO" foreign key ("CODIGO_FAMILIA", "CODIGO_GRUPO")
    references "ZAVIK_MAT"."GRUPO" ("CODIGO_FAMILIA", "CODIGO_GRUPO") on delete cascade,
  constraint "CK_GRUPO_USUARIO_SOLICITA" check ("SOLICITA_COMPRA" in (0, 1))
);
create index "IX_GRUPO_USUARIO_USUARIO" on "ZAVIK_MAT"."GRUPO_USUARIO" ("USUARIO", "CODIGO_FAMILIA", "CODIGO_GRUPO");
comment on table "ZAVIK_MAT"."GRUPO_USUARIO" is 'Permissão do Usuário no Grupo de Material';

-- Per company, the stock account of a group (when CONFIG_ZAVIK.UTILIZA_GRUPO_CONTAS = 1).
create table "ZAVIK_MAT"."GRUPO_CONTA_CONTABIL" (
  "CODIGO_FAMILIA"   numeric(4)   not null,
  "CODIGO_GRUPO"     numeric(4)   not null,
  "CODIGO_EMPRESA"   numeric(4)   not null,
  "CONTA_ESTOQUE"    numeric(10)  not null,
  "CONTA_CONSUMO"    numeric(10),
  constraint "PK_GRUPO_CONTA_CONTABIL" primary key ("CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPRESA"),
  constraint "FK_GCC_GRUPO" foreign key ("CODIGO_FAMILIA", "CODIGO_GRUPO")
    references "ZAVIK_MAT"."GRUPO" ("CODIGO_FAMILIA", "CODIGO_GRUPO") on delete cascade,
  constraint "FK_GCC_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "FK_GCC_CONTA_ESTOQUE" foreign key ("CONTA_ESTOQUE")
    references "ZAVIK_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL"),
  constraint "FK_GCC_CONTA_CONSUMO" foreign key ("CONTA_CONSUMO")
    references "ZAVIK_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL")
);
comment on table "ZAVIK_MAT"."GRUPO_CONTA_CONTABIL" is 'Conta Contábil do Grupo por Empresa';

-- The commitments (and their cost object) configured for consumption of a group.
create table "ZAVIK_MAT"."GRUPO_OBJETO_EMPENHO" (
  "CODIGO_FAMILIA"       numeric(4)   not null,
  "CODIGO_GRUPO"         numeric(4)   not null,
  "CODIGO_EMPENHO"       numeric(12)  not null,
  "CODIGO_OBJETO_CUSTO"  numeric(10),
  constraint "PK_GRUPO_OBJETO_EMPENHO" primary key ("CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPENHO"),
  constraint "FK_GOE_GRUPO" foreign key ("CODIGO_FAMILIA", "CODIGO_GRUPO")
    references "ZAVIK_MAT"."GRUPO" ("CODIGO_FAMILIA", "CODIGO_GRUPO") on delete cascade,
  constraint "FK_GOE_EMPENHO" foreign key ("CODIGO_EMPENHO")
    references "ZAVIK_GER"."EMPENHO" ("CODIGO_EMPENHO"),
  constraint "FK_GOE_OBJETO_CUSTO" foreign key ("CODIGO_OBJETO_CUSTO")
    references "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO")
);
comment on table "ZAVIK_MAT"."GRUPO_OBJETO_EMPENHO" is 'Empenho e Objeto de Custo do Grupo';

create table "ZAVIK_MAT"."ALMOXARIFADO" (
  "CODIGO_ALMOXARIFADO"  numeric(6)   not null,
  "CODIGO_EMPRESA"       numeric(4)   not null,
  "NOME"                 varchar(60)  not null,
  "CODIGO_OBJETO_CUSTO"  numeric(10),
  "ATIVO"                numeric(1)   default 1 not null,
  constraint "PK_ALMOXARIFADO" primary key ("CODIGO_ALMOXARIFADO"),
  constraint "FK_ALMOXARIFADO_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "FK_ALMOXARIFADO_OBJETO_CUSTO" foreign key ("CODIGO_OBJETO_CUSTO")
    references "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO"),
  constraint "CK_ALMOXARIFADO_ATIVO" check ("ATIVO" in (0, 1))
);
create index "IX_ALMOXARIFADO_EMPRESA" on "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_EMPRESA");
comment on table "ZAVIK_MAT"."ALMOXARIFADO" is 'Código do almoxarifado';
comment on column "ZAVIK_MAT"."ALMOXARIFADO"."CODIGO_ALMOXARIFADO" is 'Código do almoxarifado';

-- A user with rows here works only with those warehouses; a user without rows with all
-- the warehouses of his companies.
create table "ZAVIK_MAT"."ALMOXARIFADO_USUARIO" (
  "CODIGO_ALMOXARIFADO"  numeric(6)   not null,
  "USUARIO"              varchar(30)  not null,
  constraint "PK_ALMOXARIFADO_USUARIO" primary key ("USUARIO", "CODIGO_ALMOXARIFADO"),
  constraint "FK_ALMOXARIFADO_USUARIO_ALMOX" foreign key ("CODIGO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_ALMOXARIFADO") on delete cascade
);
comment on table "ZAVIK_MAT"."ALMOXARIFADO_USUARIO" is 'Almoxarifado do Usuário';

create table "ZAVIK_MAT"."ENDERECO_ALMOXARIFADO" (
  "ID_ENDERECO_ALMOXARIFADO"  numeric(10)  not null,
  "CODIGO_ALMOXARIFADO"       numeric(6)   not null,
  "DESCRICAO"                 varchar(60)  not null,
  constraint "PK_ENDERECO_ALMOXARIFADO" primary key ("ID_ENDERECO_ALMOXARIFADO"),
  constraint "FK_ENDERECO_ALMOXARIFADO" foreign key ("CODIGO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_ALMOXARIFADO")
);
create index "IX_ENDERECO_ALMOXARIFADO" on "ZAVIK_MAT"."ENDERECO_ALMOXARIFADO" ("CODIGO_ALMOXARIFADO");
comment on table "ZAVIK_MAT"."ENDERECO_ALMOXARIFADO" is 'Endereço do Almoxarifado';

-- A material. TIPO_MATERIAL: M material, S service, P product (made here, never bought).
-- SITUACAO: A active, B blocked (the newest block-history entry, when there is one, wins).
-- DATA_VISTO: the purchasing department released it for purchase. XYZ: criticality class.
create table "ZAVIK_MAT"."MATERIAL" (
  "CODIGO_MATERIAL"        numeric(10)    not null,
  "NOME"                   varchar(100)   not null,
  "CODIGO_FAMILIA"         numeric(4)     not null,
  "CODIGO_GRUPO"           numeric(4)     not null,
  "CODIGO_UNIDADE_MEDIDA"  varchar(6)     not null,
  "CODIGO_IDENTIFICACAO"   numeric(4)     not null,
  "CODIGO_ALMOXARIFADO"    numeric(6),
  "APLICACAO_DIRETA"       numeric(1)     default 0,
  "TIPO_MATERIAL"          varchar(1)     default 'M' not null,
  "SITUACAO"               varchar(1)     default 'A' not null,
  "DATA_VISTO"             oracle.date,
  "LEAD_TIME"              numeric(4),
  "ESTOQUE_MINIMO"         numeric(15,4),
  "ESTOQUE_MAXIMO"         numeric(15,4),
  "XYZ"                    varchar(1),
  constraint "PK_MATERIAL" primary key ("CODIGO_MATERIAL"),
  constraint "FK_MATERIAL_GRUPO" foreign key ("CODIGO_FAMILIA", "CODIGO_GRUPO")
    references "ZAVIK_MAT"."GRUPO" ("CODIGO_FAMILIA", "CODIGO_GRUPO"),
  constraint "FK_MATERIAL_UNIDADE" foreign key ("CODIGO_UNIDADE_MEDIDA")
    references "ZAVIK_MAT"."UNIDADE_MEDIDA" ("CODIGO_UNIDADE_MEDIDA"),
  constraint "FK_MATERIAL_IDENTIFICACAO" foreign key ("CODIGO_IDENTIFICACAO")
    references "ZAVIK_MAT"."IDENTIFICACAO" ("CODIGO_IDENTIFICACAO"),
  constraint "FK_MATERIAL_ALMOXARIFADO" foreign key ("CODIGO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_ALMOXARIFADO"),
  constraint "CK_MATERIAL_TIPO" check ("TIPO_MATERIAL" in ('M', 'S', 'P')),
  constraint "CK_MATERIAL_SITUACAO" check ("SITUACAO" in ('A', 'B')),
  constraint "CK_MATERIAL_APLICACAO_DIRETA" check ("APLICACAO_DIRETA" in (0, 1)),
  constraint "CK_MATERIAL_XYZ" check ("XYZ" in ('X', 'Y', 'Z')),
  constraint "CK_MATERIAL_LEAD_TIME" check ("LEAD_TIME" >= 0)
);
create index "IX_MATERIAL_GRUPO" on "ZAVIK_MAT"."MATERIAL" ("CODIGO_FAMILIA", "CODIGO_GRUPO");
create index "IX_MATERIAL_NOME" on "ZAVIK_MAT"."MATERIAL" ("NOME");
create index "IX_MATERIAL_ALMOXARIFADO" on "ZAVIK_MAT"."MATERIAL" ("CODIGO_ALMOXARIFADO");
comment on table "ZAVIK_MAT"."MATERIAL" is 'Material';
comment on column "ZAVIK_MAT"."MATERIAL"."CODIGO_MATERIAL" is 'Código do material';
comment on column "ZAVIK_MAT"."MATERIAL"."NOME" is 'Nome do material';

-- Block and unblock events of a material: TIPO B blocked, D unblocked.
create sequence "ZAVIK_MAT"."SQ_HISTORICO_BLOQUEIO_MATERIAL";
create table "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL" (
  "ID_HISTORICO_BLOQUEIO_MATERIAL"  numeric(10)   default nextval('"ZAVIK_MAT"."SQ_HISTORICO_BLOQUEIO_MATERIAL"') not null,
  "CODIGO_MATERIAL"                 numeric(10)   not null,
  "TIPO"                            varchar(1)    not null,
  "DATA"                            oracle.date   default oracle.sysdate() not null,
  "USUARIO"                         varchar(30)   default "ZAVIK"."USUARIO_ATUAL"() not null,
  "MOTIVO"                          varchar(200),
  constraint "PK_HISTORICO_BLOQUEIO_MATERIAL" primary key ("ID_HISTORICO_BLOQUEIO_MATERIAL"),
  constraint "FK_HISTORICO_BLOQUEIO_MATERIAL" foreign key ("CODIGO_MATERIAL")
    references "ZAVIK_MAT"."MATERIAL" ("CODIGO_MATERIAL") on delete cascade,
  constraint "CK_HISTORICO_BLOQUEIO_TIPO" check ("TIPO" in ('B', 'D'))
);
create index "IX_HISTORICO_BLOQUEIO_MATERIAL" on "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL"
  ("CODIGO_MATERIAL", "ID_HISTORICO_BLOQUEIO_MATERIAL");
create index "IX_HISTORICO_BLOQUEIO_DATA" on "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL" ("CODIGO_MATERIAL", "DATA");
comment on table "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL" is 'Histórico de Bloqueio de Material';

-- Units a material is bought in; UNIDADE_DEFAULT = 1 marks the one requests use.
create table "ZAVIK_MAT"."CONVERSAO_UNIDADE" (
  "CODIGO_MATERIAL"           numeric(10)    not null,
  "UNIDADE_MEDIDA_CONVERSAO"  varchar(6)     not null,
  "FATOR_CONVERSAO"           numeric(15,6)  default 1 not null,
  "UNIDADE_DEFAULT"           numeric(1)     default 0 not null,
  constraint "PK_CONVERSAO_UNIDADE" primary key ("CODIGO_MATERIAL", "UNIDADE_MEDIDA_CONVERSAO"),
  constraint "FK_CONVERSAO_UNIDADE_MATERIAL" foreign key ("CODIGO_MATERIAL")
    references "ZAVIK_MAT"."MATERIAL" ("CODIGO_MATERIAL") on delete cascade,
  constraint "FK_CONVERSAO_UNIDADE_UNIDADE" foreign key ("UNIDADE_MEDIDA_CONVERSAO")
    references "ZAVIK_MAT"."UNIDADE_MEDIDA" ("CODIGO_UNIDADE_MEDIDA"),
  constraint "CK_CONVERSAO_UNIDADE_FATOR" check ("FATOR_CONVERSAO" > 0),
  constraint "CK_CONVERSAO_UNIDADE_DEFAULT" check ("UNIDADE_DEFAULT" in (0, 1))
);
create unique index "UK_CONVERSAO_UNIDADE_DEFAULT" on "ZAVIK_MAT"."CONVERSAO_UNIDADE" ("CODIGO_MATERIAL")
  where "UNIDADE_DEFAULT" = 1;
comment on table "ZAVIK_MAT"."CONVERSAO_UNIDADE" is 'Conversão de Unidade do Material';

-- Stock registration of a material in a warehouse.
create table "ZAVIK_MAT"."ESTOQUE" (
  "CODIGO_MATERIAL"           numeric(10)    not null,
  "CODIGO_ALMOXARIFADO"       numeric(6)     not null,
  "ID_ENDERECO_ALMOXARIFADO"  numeric(10),
  "ESTOQUE_MINIMO"            numeric(15,4),
  "ESTOQUE_MAXIMO"            numeric(15,4),
  "ATIVO"                     numeric(1)     default 1 not null,
  constraint "PK_ESTOQUE" primary key ("CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO"),
  constraint "FK_ESTOQUE_MATERIAL" foreign key ("CODIGO_MATERIAL")
    references "ZAVIK_MAT"."MATERIAL" ("CODIGO_MATERIAL"),
  constraint "FK_ESTOQUE_ALMOXARIFADO" foreign key ("CODIGO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_ALMOXARIFADO"),
  constraint "FK_ESTOQUE_ENDERECO" foreign key ("ID_ENDERECO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ENDERECO_ALMOXARIFADO" ("ID_ENDERECO_ALMOXARIFADO"),
  constraint "CK_ESTOQUE_ATIVO" check ("ATIVO" in (0, 1)),
  constraint "CK_ESTOQUE_MINIMO_MAXIMO" check ("ESTOQUE_MAXIMO" is null or "ESTOQUE_MINIMO" is null
                                               or "ESTOQUE_MAXIMO" >= "ESTOQUE_MINIMO")
);
create index "IX_ESTOQUE_ALMOXARIFADO" on "ZAVIK_MAT"."ESTOQUE" ("CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL");
create index "IX_ESTOQUE_ENDERECO" on "ZAVIK_MAT"."ESTOQUE" ("ID_ENDERECO_ALMOXARIFADO");
comment on table "ZAVIK_MAT"."ESTOQUE" is 'Estoque do Material no Almoxarifado';

-- Materials settings per company; ATIVAR_ALCADAS_COMPRAS = 1 switches the approval
-- workflow on (a company without a row has it off).
create table "ZAVIK_MAT"."PARAMETRO_MATERIAIS" (
  "CODIGO_EMPRESA"          numeric(4)  not null,
  "ATIVAR_ALCADAS_COMPRAS"  numeric(1)  default 0,
  constraint "PK_PARAMETRO_MATERIAIS" primary key ("CODIGO_EMPRESA"),
  constraint "FK_PARAMETRO_MATERIAIS_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "CK_PARAMETRO_MATERIAIS_ALCADAS" check ("ATIVAR_ALCADAS_COMPRAS" in (0, 1))
);
comment on table "ZAVIK_MAT"."PARAMETRO_MATERIAIS" is 'Parâmetros de Materiais';

-- The warehouses of the session's user: active, of a company he may see, and among his
-- own warehouses when he has any.
create view "ZAVIK_MAT"."V_ALMOXARIFADO" as
select a."CODIGO_ALMOXARIFADO", a."NOME", a."CODIGO_EMPRESA", a."CODIGO_OBJETO_CUSTO", a."ATIVO"
  from "ZAVIK_MAT"."ALMOXARIFADO" a
 where a."ATIVO" = 1
   and a."CODIGO_EMPRESA" in (select v."CODIGO_EMPRESA" from "ZAVIK"."V_EMPRESA_USUARIO" v)
   and (not exists (select 1 from "ZAVIK_MAT"."ALMOXARIFADO_USUARIO" au
                     where au."USUARIO" = upper(session_user::text))
        or exists (select 1 from "ZAVIK_MAT"."ALMOXARIFADO_USUARIO" au
                    where au."USUARIO" = upper(session_user::text)
                      and au."CODIGO_ALMOXARIFADO" = a."CODIGO_ALMOXARIFADO"));
comment on view "ZAVIK_MAT"."V_ALMOXARIFADO" is 'Almoxarifados do usuário da sessão';
