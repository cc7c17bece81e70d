-- Cost objects and commitments (ZAVIK_GER), employees (ZAVIK_RH), service orders (ZAVIK_MAN).

create table "ZAVIK_GER"."OBJETO_CUSTO" (
  "CODIGO_OBJETO_CUSTO"  numeric(10)  not null,
  "DESCRICAO"            varchar(60)  not null,
  "CODIGO_EMPRESA"       numeric(4),
  "ATIVO"                numeric(1)   default 1 not null,
  constraint "PK_OBJETO_CUSTO" primary key ("CODIGO_OBJETO_CUSTO"),
  constraint "FK_OBJETO_CUSTO_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "CK_OBJETO_CUSTO_ATIVO" check ("ATIVO" in (0, 1))
);
comment on table "ZAVIK_GER"."OBJETO_CUSTO" is 'Objeto de Custo';
comment on column "ZAVIK_GER"."OBJETO_CUSTO"."CODIGO_OBJETO_CUSTO" is 'Código do objeto de custo';

-- A commitment; under the unified chart of accounts its code is the account number
-- (ZAVIK_FIS.CONTA_CONTABIL.CONTA).
create table "ZAVIK_GER"."EMPENHO" (
  "CODIGO_EMPENHO"           numeric(12)  not null,
  "DESCRICAO"                varchar(60)  not null,
  "ATIVO"                    numeric(1)   default 1 not null,
  "TIPO_EMPENHO_FINANCEIRO"  numeric(1)   default 1 not null,
  constraint "PK_EMPENHO" primary key ("CODIGO_EMPENHO"),
  constraint "CK_EMPENHO_FLAGS" check ("ATIVO" in (0, 1) and "TIPO_EMPENHO_FINANCEIRO" in (0, 1))
);
comment on table "ZAVIK_GER"."EMPENHO" is 'Empenho / Conta Contábil';
comment on column "ZAVIK_GER"."EMPENHO"."CODIGO_EMPENHO" is 'Código do empenho / conta contábil';

create table "ZAVIK_RH"."FUNCIONARIO" (
  "CODIGO_FUNCIONARIO"              numeric(10)  not null,
  "NOME"                            varchar(60)  not null,
  "USERNAME"                        varchar(30),
  "CODIGO_EMPRESA"                  numeric(4),
  "CODIGO_OBJETO_CUSTO"             numeric(10),
  "ALTERAR_EMPENHO_SOLICIT_COMPRA"  numeric(1)   default 0 not null,
  "ATIVO"                           numeric(1)   default 1 not null,
  constraint "PK_FUNCIONARIO" primary key ("CODIGO_FUNCIONARIO"),
  constraint "FK_FUNCIONARIO_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "FK_FUNCIONARIO_OBJETO_CUSTO" foreign key ("CODIGO_OBJETO_CUSTO")
    references "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO"),
  constraint "CK_FUNCIONARIO_FLAGS" check ("ALTERAR_EMPENHO_SOLICIT_COMPRA" in (0, 1) and "ATIVO" in (0, 1))
);
-- Statements look employees up by UPPER(username).
create unique index "UK_FUNCIONARIO_USERNAME" on "ZAVIK_RH"."FUNCIONARIO" (upper("USERNAME"));
create index "IX_FUNCIONARIO_OBJETO_CUSTO" on "ZAVIK_RH"."FUNCIONARIO" ("CODIGO_OBJETO_CUSTO");
comment on table "ZAVIK_RH"."FUNCIONARIO" is 'Código do funcionário';
comment on column "ZAVIK_RH"."FUNCIONARIO"."CODIGO_FUNCIONARIO" is 'Código do funcionário';

-- Cost objects an employee may charge besides his own.
create table "ZAVIK_GER"."OBJETO_CUSTO_FUNCIONARIO" (
  "CODIGO_FUNCIONARIO"   numeric(10) not null,
  "CODIGO_OBJETO_CUSTO"  numeric(10) not null,
  constraint "PK_OBJETO_CUSTO_FUNCIONARIO" primary key ("CODIGO_FUNCIONARIO", "CODIGO_OBJETO_CUSTO"),
  constraint "FK_OCF_FUNCIONARIO" foreign key ("CODIGO_FUNCIONARIO")
    references "ZAVIK_RH"."FUNCIONARIO" ("CODIGO_FUNCIONARIO") on delete cascade,
  constraint "FK_OCF_OBJETO_CUSTO" foreign key ("CODIGO_OBJETO_CUSTO")
    references "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO")
);
create index "IX_OCF_OBJETO_CUSTO" on "ZAVIK_GER"."OBJETO_CUSTO_FUNCIONARIO" ("CODIGO_OBJETO_CUSTO");
comment on table "ZAVIK_GER"."OBJETO_CUSTO_FUNCIONARIO" is 'Objeto de Custo do Funcionário';

create table "ZAVIK_MAN"."ORDEM_SERVICO" (
  "SEQUENCIAL_ORDEM_SERVICO"  numeric(10)   not null,
  "CODIGO_EMPRESA"            numeric(4)    not null,
  "DATA_ABERTURA"             oracle.date   not null,
  "DESCRICAO_ORDEM_SERVICO"   varchar(200)  not null,
  "CODIGO_FUNCIONARIO"        numeric(10),
  "DATA_PRE_ENCERRAMENTO"     oracle.date,
  "DATA_ENCERRAMENTO"         oracle.date,
  constraint "PK_ORDEM_SERVICO" primary key ("SEQUENCIAL_ORDEM_SERVICO"),
  constraint "FK_ORDEM_SERVICO_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "FK_ORDEM_SERVICO_FUNCIONARIO" foreign key ("CODIGO_FUNCIONARIO")
    references "ZAVIK_RH"."FUNCIONARIO" ("CODIGO_FUNCIONARIO")
);
create index "IX_ORDEM_SERVICO_EMPRESA" on "ZAVIK_MAN"."ORDEM_SERVICO" ("CODIGO_EMPRESA", "DATA_ABERTURA");
comment on table "ZAVIK_MAN"."ORDEM_SERVICO" is 'Ordem de Serviço';
comment on column "ZAVIK_MAN"."ORDEM_SERVICO"."SEQUENCIAL_ORDEM_SERVICO" is 'Número da ordem de serviço';
