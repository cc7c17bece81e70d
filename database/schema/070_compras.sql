-- Purchase orders, request batches, purchase requests and their attachments (ZAVIK_MAT).

-- A purchase order. Its year and number are those of the purchasing process that produced
-- it (SOLICITACAO_COMPRA.ANO_PROCESSO / NUMERO_PROCESSO).
-- SITUACAO: A open, P partly received, R received, C cancelled.
create table "ZAVIK_MAT"."ORDEM_COMPRA" (
  "ANO_ORDEM_COMPRA"     numeric(4)    not null,
  "NUMERO_ORDEM_COMPRA"  numeric(10)   not null,
  "CODIGO_EMPRESA"       numeric(4)    not null,
  "DATA_EMISSAO"         oracle.date   not null,
  "FORNECEDOR"           varchar(100)  not null,
  "SITUACAO"             varchar(1)    default 'A' not null,
  constraint "PK_ORDEM_COMPRA" primary key ("ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA"),
  constraint "FK_ORDEM_COMPRA_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "CK_ORDEM_COMPRA_SITUACAO" check ("SITUACAO" in ('A', 'P', 'R', 'C'))
);
create index "IX_ORDEM_COMPRA_EMPRESA" on "ZAVIK_MAT"."ORDEM_COMPRA" ("CODIGO_EMPRESA", "DATA_EMISSAO");
comment on table "ZAVIK_MAT"."ORDEM_COMPRA" is 'Ordem de Compra';

create sequence "ZAVIK_MAT"."SQ_ORDEM_COMPRA_ITEM";
create table "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" (
  "ID_ITEM_COMPRA"       numeric(12)    default nextval('"ZAVIK_MAT"."SQ_ORDEM_COMPRA_ITEM"') not null,
  "ANO_ORDEM_COMPRA"     numeric(4)     not null,
  "NUMERO_ORDEM_COMPRA"  numeric(10)    not null,
  "ITEM"                 numeric(4)     not null,
  "CODIGO_MATERIAL"      numeric(10)    not null,
  "QUANTIDADE"           numeric(15,4)  not null,
  "QUANTIDADE_RECEBIDA"  numeric(15,4)  default 0 not null,
  "VALOR_UNITARIO"       numeric(15,4)  not null,
  constraint "PK_ORDEM_COMPRA_ITEM" primary key ("ID_ITEM_COMPRA"),
  constraint "UK_ORDEM_COMPRA_ITEM" unique ("ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "ITEM"),
  constraint "FK_ORDEM_COMPRA_ITEM_ORDEM" foreign key ("ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA")
    references "ZAVIK_MAT"."ORDEM_COMPRA" ("ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA") on delete cascade,
  constraint "FK_ORDEM_COMPRA_ITEM_MATERIAL" foreign key ("CODIGO_MATERIAL")
    references "ZAVIK_MAT"."MATERIAL" ("CODIGO_MATERIAL"),
  constraint "CK_ORDEM_COMPRA_ITEM_QUANTIDADE" check ("QUANTIDADE" > 0 and "QUANTIDADE_RECEBIDA" >= 0),
  constraint "CK_ORDEM_COMPRA_ITEM_VALOR" check ("VALOR_UNITARIO" >= 0)
);
create index "IX_ORDEM_COMPRA_ITEM_MATERIAL" on "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" ("CODIGO_MATERIAL");
comment on table "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" is 'Item da Ordem de Compra';

create sequence "ZAVIK_MAT"."SQ_SOLICITACAO_LOTE";
create sequence "ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA";
create sequence "ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA_ANEXOS";

-- A batch of purchase requests. It is closed while USUARIO_FECHAMENTO and DATA_FECHAMENTO
-- are set; RELATORIO_APROVACAO then holds the PDF of its closing report.
create table "ZAVIK_MAT"."SOLICITACAO_LOTE" (
  "ID_SOLICITACAO_LOTE"       numeric(10)   default nextval('"ZAVIK_MAT"."SQ_SOLICITACAO_LOTE"') not null,
  "CODIGO_EMPRESA"            numeric(4)    not null,
  "DATA_SOLICITACAO"          oracle.date   not null,
  "DESCRICAO"                 varchar(100)  not null,
  "DATA_CRIACAO"              oracle.date   default oracle.sysdate(),
  "USUARIO_CRIACAO"           varchar(30)   default "ZAVIK"."USUARIO_ATUAL"(),
  "ORIGEM"                    varchar(1)    default 'L' not null,
  "TIPO"                      numeric(1)    default 1 not null,
  "CODIGO_ALMOXARIFADO"       numeric(6),
  "CODIGO_FUNCIONARIO"        numeric(10),
  "SEQUENCIAL_ORDEM_SERVICO"  numeric(10),
  "PRIORIDADE"                numeric(1)    default 0,
  "USO_INTERNO"               varchar(250),
  "DATA_FECHAMENTO"           oracle.date,
  "USUARIO_FECHAMENTO"        varchar(30),
  "RELATORIO_APROVACAO"       bytea,
  constraint "PK_SOLICITACAO_LOTE" primary key ("ID_SOLICITACAO_LOTE"),
  constraint "FK_SOLICITACAO_LOTE_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "FK_SOLICITACAO_LOTE_ALMOX" foreign key ("CODIGO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_ALMOXARIFADO"),
  constraint "FK_SOLICITACAO_LOTE_FUNCIONARIO" foreign key ("CODIGO_FUNCIONARIO")
    references "ZAVIK_RH"."FUNCIONARIO" ("CODIGO_FUNCIONARIO"),
  constraint "CK_SOLICITACAO_LOTE_ORIGEM" check ("ORIGEM" = 'L'),
  constraint "CK_SOLICITACAO_LOTE_TIPO" check ("TIPO" in (1, 2)),
  constraint "CK_SOLICITACAO_LOTE_PRIORIDADE" check ("PRIORIDADE" in (0, 1))
);
create index "IX_SOLICITACAO_LOTE_DATA" on "ZAVIK_MAT"."SOLICITACAO_LOTE" ("DATA_SOLICITACAO");
create index "IX_SOLICITACAO_LOTE_EMPRESA" on "ZAVIK_MAT"."SOLICITACAO_LOTE" ("CODIGO_EMPRESA", "DATA_SOLICITACAO");
create index "IX_SOLICITACAO_LOTE_ALMOX" on "ZAVIK_MAT"."SOLICITACAO_LOTE" ("CODIGO_ALMOXARIFADO");
create index "IX_SOLICITACAO_LOTE_FUNCIONARIO" on "ZAVIK_MAT"."SOLICITACAO_LOTE" ("CODIGO_FUNCIONARIO");
comment on table "ZAVIK_MAT"."SOLICITACAO_LOTE" is 'Lote de Solicitação de Compra';
comment on column "ZAVIK_MAT"."SOLICITACAO_LOTE"."DESCRICAO" is 'Descrição do lote';

-- The surrogate key of a request; the server fills it.
create sequence "ZAVIK_MAT"."SQ_ID_SOLICITACAO_COMPRA";

-- A purchase request for one material, keyed by year and number (the number comes from
-- SQ_SOLICITACAO_COMPRA). APROVADO: P awaiting approval, S approved, N refused.
-- Purchasing fills ANO/NUMERO_PROCESSO, then ORDEM_COMPRA (order number, 0 while none)
-- and ID_ITEM_COMPRA; a write-off sets DATA_BAIXA and CODIGO_USUARIO.
-- SEQUENCIAL_ORDEM_SERVICO 0 means no service order, so it has no foreign key.
create table "ZAVIK_MAT"."SOLICITACAO_COMPRA" (
  "ID_SOLICITACAO_COMPRA"          numeric(12)    default nextval('"ZAVIK_MAT"."SQ_ID_SOLICITACAO_COMPRA"') not null,
  "ANO_SOLICITACAO"                numeric(4)     not null,
  "NUMERO_SOLICITACAO"             numeric(10)    not null,
  "ID_SOLICITACAO_LOTE"            numeric(10),
  "CODIGO_EMPRESA"                 numeric(4)     not null,
  "DATA"                           oracle.date    default oracle.sysdate() not null,
  "CODIGO_MATERIAL"                numeric(10)    not null,
  "QUANTIDADE"                     numeric(15,4)  not null,
  "CODIGO_UNIDADE_MEDIDA"          varchar(6),
  "MARCA"                          varchar(60),
  "OBSERVACAO"                     varchar(1024),
  "PREVISAO_ENTREGA"               oracle.date,
  "TIPO"                           numeric(1)     default 1 not null,
  "FORMA"                          numeric(1)     default 1,
  "ORIGEM"                         varchar(1)     default 'P' not null,
  "CODIGO_ALMOXARIFADO"            numeric(6),
  "CODIGO_FUNCIONARIO"             numeric(10),
  "SEQUENCIAL_ORDEM_SERVICO"       numeric(10),
  "PRIORIDADE"                     numeric(1)     default 0,
  "USO_INTERNO"                    varchar(250),
  "CODIGO_OBJETO_CUSTO"            numeric(10),
  "CODIGO_OBJETO_CUSTO_ORCAMENTO"  numeric(10),
  "CODIGO_EMPENHO"                 numeric(12),
  "APROVADO"                       varchar(1),
  "DATA_APROVACAO"                 oracle.date,
  "AUTORIZANTE"                    varchar(30),
  "ANO_PROCESSO"                   numeric(4),
  "NUMERO_PROCESSO"                numeric(10),
  "ORDEM_COMPRA"                   numeric(10)    default 0 not null,
  "ID_ITEM_COMPRA"                 numeric(12),
  "DATA_BAIXA"                     oracle.date,
  "CODIGO_USUARIO"                 varchar(30),
  constraint "PK_SOLICITACAO_COMPRA" primary key ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO"),
  constraint "UK_SOLICITACAO_COMPRA_ID" unique ("ID_SOLICITACAO_COMPRA"),
  constraint "FK_SOLICITACAO_COMPRA_LOTE" foreign key ("ID_SOLICITACAO_LOTE")
    references "ZAVIK_MAT"."SOLICITACAO_LOTE" ("ID_SOLICITACAO_LOTE"),
  constraint "FK_SOLICITACAO_COMPRA_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "FK_SOLICITACAO_COMPRA_MATERIAL" foreign key ("CODIGO_MATERIAL")
    references "ZAVIK_MAT"."MATERIAL" ("CODIGO_MATERIAL"),
  constraint "FK_SOLICITACAO_COMPRA_UNIDADE" foreign key ("CODIGO_UNIDADE_MEDIDA")
    references "ZAVIK_MAT"."UNIDADE_MEDIDA" ("CODIGO_UNIDADE_MEDIDA"),
  constraint "FK_SOLICITACAO_COMPRA_ALMOX" foreign key ("CODIGO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_ALMOXARIFADO"),
  constraint "FK_SOLICITACAO_COMPRA_FUNCIONARIO" foreign key ("CODIGO_FUNCIONARIO")
    references "ZAVIK_RH"."FUNCIONARIO" ("CODIGO_FUNCIONARIO"),
  constraint "FK_SOLICITACAO_COMPRA_OBJETO" foreign key ("CODIGO_OBJETO_CUSTO")
    references "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO"),
  constraint "FK_SOLICITACAO_COMPRA_OBJETO_ORC" foreign key ("CODIGO_OBJETO_CUSTO_ORCAMENTO")
    references "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO"),
  constraint "FK_SOLICITACAO_COMPRA_EMPENHO" foreign key ("CODIGO_EMPENHO")
    references "ZAVIK_GER"."EMPENHO" ("CODIGO_EMPENHO"),
  constraint "FK_SOLICITACAO_COMPRA_ITEM" foreign key ("ID_ITEM_COMPRA")
    references "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" ("ID_ITEM_COMPRA"),
  constraint "CK_SOLICITACAO_COMPRA_QUANTIDADE" check ("QUANTIDADE" > 0),
  constraint "CK_SOLICITACAO_COMPRA_TIPO" check ("TIPO" in (1, 2)),
  constraint "CK_SOLICITACAO_COMPRA_ORIGEM" check ("ORIGEM" in ('P', 'C', 'L')),
  constraint "CK_SOLICITACAO_COMPRA_APROVADO" check ("APROVADO" in ('P', 'S', 'N')),
  constraint "CK_SOLICITACAO_COMPRA_PRIORIDADE" check ("PRIORIDADE" in (0, 1)),
  constraint "CK_SOLICITACAO_COMPRA_ORDEM" check ("ORDEM_COMPRA" >= 0)
);
create index "IX_SOLICITACAO_COMPRA_LOTE" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("ID_SOLICITACAO_LOTE");
create index "IX_SOLICITACAO_COMPRA_DATA" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("DATA");
create index "IX_SOLICITACAO_COMPRA_EMPRESA" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("CODIGO_EMPRESA", "DATA");
create index "IX_SOLICITACAO_COMPRA_MATERIAL" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("CODIGO_MATERIAL", "DATA");
create index "IX_SOLICITACAO_COMPRA_ALMOX" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("CODIGO_ALMOXARIFADO");
create index "IX_SOLICITACAO_COMPRA_FUNCIONARIO" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("CODIGO_FUNCIONARIO");
create index "IX_SOLICITACAO_COMPRA_PROCESSO" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("ANO_PROCESSO", "NUMERO_PROCESSO");
create index "IX_SOLICITACAO_COMPRA_ITEM" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("ID_ITEM_COMPRA");
comment on table "ZAVIK_MAT"."SOLICITACAO_COMPRA" is 'Solicitação de Compra';
comment on column "ZAVIK_MAT"."SOLICITACAO_COMPRA"."ANO_SOLICITACAO" is 'Ano da solicitação';
comment on column "ZAVIK_MAT"."SOLICITACAO_COMPRA"."NUMERO_SOLICITACAO" is 'Número da solicitação';
comment on column "ZAVIK_MAT"."SOLICITACAO_COMPRA"."QUANTIDADE" is 'Quantidade';
comment on column "ZAVIK_MAT"."SOLICITACAO_COMPRA"."MARCA" is 'Marca';
comment on column "ZAVIK_MAT"."SOLICITACAO_COMPRA"."OBSERVACAO" is 'Observação';
comment on column "ZAVIK_MAT"."SOLICITACAO_COMPRA"."USO_INTERNO" is 'Uso interno';

-- Files attached to a request; they go with it when it is deleted.
create table "ZAVIK_MAT"."SOLICITACAO_COMPRA_ANEXOS" (
  "ID_SOLICITACAO_COMPRA_ANEXOS"  numeric(12)   default nextval('"ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA_ANEXOS"') not null,
  "ANO_SOLICITACAO"               numeric(4)    not null,
  "NUMERO_SOLICITACAO"            numeric(10)   not null,
  "NOME_ARQUIVO"                  varchar(255)  not null,
  "OBSERVACAO"                    varchar(250),
  "ANEXO"                         bytea,
  "ENVIAR_FORNECEDOR"             numeric(1)    default 1 not null,
  "USUARIO"                       varchar(30)   default "ZAVIK"."USUARIO_ATUAL"(),
  "DATA"                          oracle.date   default trunc(oracle.sysdate()),
  constraint "PK_SOLICITACAO_COMPRA_ANEXOS" primary key ("ID_SOLICITACAO_COMPRA_ANEXOS"),
  constraint "FK_SOLICITACAO_COMPRA_ANEXOS" foreign key ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO")
    references "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO") on delete cascade,
  constraint "CK_SOLICITACAO_ANEXOS_ENVIAR" check ("ENVIAR_FORNECEDOR" in (0, 1))
);
create index "IX_SOLICITACAO_COMPRA_ANEXOS" on "ZAVIK_MAT"."SOLICITACAO_COMPRA_ANEXOS" ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO");
comment on table "ZAVIK_MAT"."SOLICITACAO_COMPRA_ANEXOS" is 'Anexo da Solicitação de Compra';

-- Every request with the names the screens show, and its situation:
-- AGUARDANDO, APROVADA, REPROVADA, EM_COMPRA, COMPRADA, BAIXADA (or INCOMPLETA before the
-- first save decides its approval state).
create view "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_ABERTO" as
select s.*,
       m."NOME" as "MATERIAL",
       m."CODIGO_FAMILIA",
       f."NOME" as "FAMILIA",
       m."CODIGO_GRUPO",
       g."NOME" as "GRUPO",
       coalesce(us."DESCRICAO", um."DESCRICAO") as "UNIDADE_MEDIDA",
       os."DESCRICAO_ORDEM_SERVICO",
       case when s."DATA_BAIXA" is not null then 'BAIXADA'
            when s."ORDEM_COMPRA" > 0 then 'COMPRADA'
            when coalesce(s."NUMERO_PROCESSO", 0) <> 0 and s."APROVADO" <> 'N' then 'EM_COMPRA'
            when s."APROVADO" = 'N' then 'REPROVADA'
            when s."APROVADO" = 'S' then 'APROVADA'
            when s."APROVADO" = 'P' then 'AGUARDANDO'
            else 'INCOMPLETA' end::varchar(10) as "SITUACAO"
  from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s
  join "ZAVIK_MAT"."MATERIAL" m on m."CODIGO_MATERIAL" = s."CODIGO_MATERIAL"
  left join "ZAVIK_MAT"."FAMILIA" f on f."CODIGO_FAMILIA" = m."CODIGO_FAMILIA"
  left join "ZAVIK_MAT"."GRUPO" g on g."CODIGO_FAMILIA" = m."CODIGO_FAMILIA" and g."CODIGO_GRUPO" = m."CODIGO_GRUPO"
  left join "ZAVIK_MAT"."UNIDADE_MEDIDA" us on us."CODIGO_UNIDADE_MEDIDA" = s."CODIGO_UNIDADE_MEDIDA"
  left join "ZAVIK_MAT"."UNIDADE_MEDIDA" um on um."CODIGO_UNIDADE_MEDIDA" = m."CODIGO_UNIDADE_MEDIDA"
  left join "ZAVIK_MAN"."ORDEM_SERVICO" os on os."SEQUENCIAL_ORDEM_SERVICO" = s."SEQUENCIAL_ORDEM_SERVICO";
comment on view "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_ABERTO" is 'Solicitações de compra com nomes e situação';

-- The same, restricted to the companies the session's user may see.
create view "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_USUARIO" as
select v.*
  from "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_ABERTO" v
 where v."CODIGO_EMPRESA" in (select e."CODIGO_EMPRESA" from "ZAVIK"."V_EMPRESA_USUARIO" e);
comment on view "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_USUARIO" is 'Solicitações de compra das empresas do usuário';

-- Average monthly issue of a material by a company over the three full months before
-- the month of the given date.
create function "ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$CONSUMO_MEDIO_TRIMESTRE"(
  p_codigo_material numeric, p_data timestamp, p_codigo_empresa numeric)
returns numeric language sql stable strict parallel safe as $$
  select round("ZAVIK_MAT"."SAIDAS"(p_codigo_material,
                                   date_trunc('month', p_data) - interval '3 months',
                                   date_trunc('month', p_data) - interval '1 second',
                                   p_codigo_empresa) / 3, 4)
$$;

-- Quantity of a material already requested and still pending (awaiting approval or
-- approved, not bought, not tied to an order item, not written off) up to a date, in a
-- company and warehouse (0 for every one), leaving out the request being edited.
create function "ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$QUANTIDADE_SOLICITACAO"(
  p_codigo_material numeric, p_codigo_almoxarifado numeric, p_codigo_empresa numeric,
  p_data timestamp, p_ano_solicitacao numeric, p_numero_solicitacao numeric)
returns numeric language sql stable parallel safe as $$
  select case when p_codigo_material is null or p_data is null then null
              else coalesce(sum(s."QUANTIDADE"), 0) end
    from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s
   where s."CODIGO_MATERIAL" = p_codigo_material
     and s."DATA" < date_trunc('day', p_data) + interval '1 day'
     and (p_codigo_empresa = 0 or s."CODIGO_EMPRESA" = p_codigo_empresa)
     and (p_codigo_almoxarifado = 0 or s."CODIGO_ALMOXARIFADO" = p_codigo_almoxarifado)
     and s."APROVADO" in ('S', 'P')
     and s."ORDEM_COMPRA" = 0
     and s."ID_ITEM_COMPRA" is null
     and s."DATA_BAIXA" is null
     and (p_ano_solicitacao is null or p_numero_solicitacao is null
          or (s."ANO_SOLICITACAO", s."NUMERO_SOLICITACAO") <> (p_ano_solicitacao, p_numero_solicitacao))
$$;

-- Unit price of the newest purchase of a material by a company up to a date (orders not
-- cancelled); null when it was never bought.
create function "ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(
  p_codigo_material numeric, p_data timestamp, p_codigo_empresa numeric)
returns numeric language sql stable strict parallel safe as $$
  select i."VALOR_UNITARIO"
    from "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" i
    join "ZAVIK_MAT"."ORDEM_COMPRA" o
      on o."ANO_ORDEM_COMPRA" = i."ANO_ORDEM_COMPRA" and o."NUMERO_ORDEM_COMPRA" = i."NUMERO_ORDEM_COMPRA"
   where i."CODIGO_MATERIAL" = p_codigo_material
     and o."CODIGO_EMPRESA" = p_codigo_empresa
     and o."SITUACAO" <> 'C'
     and o."DATA_EMISSAO" < date_trunc('day', p_data) + interval '1 day'
   order by o."DATA_EMISSAO" desc, o."ANO_ORDEM_COMPRA" desc, o."NUMERO_ORDEM_COMPRA" desc, i."ITEM" desc
   limit 1
$$;

-- Quantity of a material ordered and not yet received on the open orders of a company
-- (0 for every company).
create function "ZAVIK_MAT"."PKG_ORDEM_COMPRA$QUANTIDADE_PENDENTE"(
  p_codigo_material numeric, p_codigo_empresa numeric)
returns numeric language sql stable strict parallel safe as $$
  select coalesce(sum(greatest(i."QUANTIDADE" - i."QUANTIDADE_RECEBIDA", 0)), 0)
    from "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" i
    join "ZAVIK_MAT"."ORDEM_COMPRA" o
      on o."ANO_ORDEM_COMPRA" = i."ANO_ORDEM_COMPRA" and o."NUMERO_ORDEM_COMPRA" = i."NUMERO_ORDEM_COMPRA"
   where i."CODIGO_MATERIAL" = p_codigo_material
     and (p_codigo_empresa = 0 or o."CODIGO_EMPRESA" = p_codigo_empresa)
     and o."SITUACAO" in ('A', 'P')
$$;
