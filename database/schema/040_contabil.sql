-- Chart of accounts, online accounting posting and its inconsistency record (ZAVIK_FIS).

-- An account of a company's chart. CONTA is the account number that commitments
-- (ZAVIK_GER.EMPENHO.CODIGO_EMPENHO) refer to; a branch uses its head office's chart.
create table "ZAVIK_FIS"."CONTA_CONTABIL" (
  "CODIGO_CONTA_CONTABIL"   numeric(10)  not null,
  "CODIGO_EMPRESA"          numeric(4)   not null,
  "CONTA"                   numeric(12)  not null,
  "CLASSIFICACAO"           varchar(20)  not null,
  "DESCRICAO"               varchar(60)  not null,
  "CODIGO_CONTA_SUPERIOR"   numeric(10),
  "POSSUI_CENTRO_CUSTO"     numeric(1)   default 0 not null,
  "ATIVO"                   numeric(1)   default 1 not null,
  constraint "PK_CONTA_CONTABIL" primary key ("CODIGO_CONTA_CONTABIL"),
  constraint "UK_CONTA_CONTABIL_CONTA" unique ("CODIGO_EMPRESA", "CONTA"),
  constraint "FK_CONTA_CONTABIL_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "FK_CONTA_CONTABIL_SUPERIOR" foreign key ("CODIGO_CONTA_SUPERIOR")
    references "ZAVIK_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL"),
  constraint "CK_CONTA_CONTABIL_FLAGS" check ("POSSUI_CENTRO_CUSTO" in (0, 1) and "ATIVO" in (0, 1))
);
create index "IX_CONTA_CONTABIL_CONTA" on "ZAVIK_FIS"."CONTA_CONTABIL" ("CONTA");
create index "IX_CONTA_CONTABIL_SUPERIOR" on "ZAVIK_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_SUPERIOR");
comment on table "ZAVIK_FIS"."CONTA_CONTABIL" is 'Conta Contábil';
comment on column "ZAVIK_FIS"."CONTA_CONTABIL"."CODIGO_CONTA_CONTABIL" is 'Código da conta contábil';

-- Apportionment table: the cost objects an account accepts.
create table "ZAVIK_FIS"."CONTA_CONTABIL_OBJETO_CUSTO" (
  "CODIGO_CONTA_CONTABIL"  numeric(10)   not null,
  "CODIGO_OBJETO_CUSTO"    numeric(10)   not null,
  "PERCENTUAL"             numeric(5,2)  default 100 not null,
  constraint "PK_CONTA_CONTABIL_OBJETO_CUSTO" primary key ("CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO"),
  constraint "FK_CCOC_CONTA" foreign key ("CODIGO_CONTA_CONTABIL")
    references "ZAVIK_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL") on delete cascade,
  constraint "FK_CCOC_OBJETO_CUSTO" foreign key ("CODIGO_OBJETO_CUSTO")
    references "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO"),
  constraint "CK_CCOC_PERCENTUAL" check ("PERCENTUAL" > 0 and "PERCENTUAL" <= 100)
);
create index "IX_CCOC_OBJETO_CUSTO" on "ZAVIK_FIS"."CONTA_CONTABIL_OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO");
comment on table "ZAVIK_FIS"."CONTA_CONTABIL_OBJETO_CUSTO" is 'Rateio da Conta Contábil por Objeto de Custo';

-- 1 when the account has sub-accounts (a synthetic account), 0 otherwise, also for an
-- unknown or null account.
create function "ZAVIK_FIS"."PKG_CONTA_CONTABIL$POSSUI_FILHOS"(p_codigo_conta_contabil numeric)
returns numeric language sql stable parallel safe as $$
  select case when exists (select 1 from "ZAVIK_FIS"."CONTA_CONTABIL" c
                            where c."CODIGO_CONTA_SUPERIOR" = p_codigo_conta_contabil)
              then 1 else 0 end::numeric
$$;

-- The account number CONTA as seen by a company: its own chart, or its head office's.
create function "ZAVIK_FIS"."PKG_CONTA_CONTABIL$CONTA_DA_EMPRESA"(p_conta numeric, p_codigo_empresa numeric)
returns "ZAVIK_FIS"."CONTA_CONTABIL" language sql stable as $$
  select c.* from "ZAVIK_FIS"."CONTA_CONTABIL" c
   where c."CONTA" = p_conta
     and (c."CODIGO_EMPRESA" = p_codigo_empresa
          or c."CODIGO_EMPRESA" in (select f."CODIGO_EMPRESA" from "ZAVIK_FIS"."FILIAL" f
                                     where f."CODIGO_EMPRESA_FILIAL" = p_codigo_empresa))
   order by (c."CODIGO_EMPRESA" = p_codigo_empresa) desc
   limit 1
$$;

-- Documents awaiting the online accounting posting, and the entries a posting makes.
create sequence "ZAVIK_FIS"."SQ_DOCUMENTO_CONTABIL";
create table "ZAVIK_FIS"."DOCUMENTO_CONTABIL" (
  "ID_DOCUMENTO_CONTABIL"   numeric(10)   default nextval('"ZAVIK_FIS"."SQ_DOCUMENTO_CONTABIL"') not null,
  "CODIGO_EMPRESA"          numeric(4)    not null,
  "DATA"                    oracle.date   not null,
  "CHAVE"                   numeric(12)   not null,
  "ESPECIE"                 varchar(10)   not null,
  "DOCUMENTO"               varchar(30)   not null,
  "CONTA_DEBITO"            numeric(12),
  "CONTA_CREDITO"           numeric(12),
  "CODIGO_OBJETO_CUSTO"     numeric(10),
  "VALOR"                   numeric(15,2),
  "HISTORICO"               varchar(200),
  "DATA_CONTABILIZACAO"     oracle.date,
  "USUARIO_CONTABILIZACAO"  varchar(30),
  constraint "PK_DOCUMENTO_CONTABIL" primary key ("ID_DOCUMENTO_CONTABIL"),
  constraint "FK_DOCUMENTO_CONTABIL_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA")
);
comment on table "ZAVIK_FIS"."DOCUMENTO_CONTABIL" is 'Documento Contábil';

create sequence "ZAVIK_FIS"."SQ_LANCAMENTO_CONTABIL";
create table "ZAVIK_FIS"."LANCAMENTO_CONTABIL" (
  "ID_LANCAMENTO_CONTABIL"  numeric(12)   default nextval('"ZAVIK_FIS"."SQ_LANCAMENTO_CONTABIL"') not null,
  "ID_DOCUMENTO_CONTABIL"   numeric(10)   not null,
  "CODIGO_EMPRESA"          numeric(4)    not null,
  "DATA"                    oracle.date   not null,
  "CODIGO_CONTA_CONTABIL"   numeric(10)   not null,
  "NATUREZA"                varchar(1)    not null,
  "VALOR"                   numeric(15,2) not null,
  "CODIGO_OBJETO_CUSTO"     numeric(10),
  constraint "PK_LANCAMENTO_CONTABIL" primary key ("ID_LANCAMENTO_CONTABIL"),
  constraint "FK_LANCAMENTO_DOCUMENTO" foreign key ("ID_DOCUMENTO_CONTABIL")
    references "ZAVIK_FIS"."DOCUMENTO_CONTABIL" ("ID_DOCUMENTO_CONTABIL"),
  constraint "FK_LANCAMENTO_CONTA" foreign key ("CODIGO_CONTA_CONTABIL")
    references "ZAVIK_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL"),
  constraint "CK_LANCAMENTO_NATUREZA" check ("NATUREZA" in ('D', 'C'))
);
create index "IX_LANCAMENTO_DOCUMENTO" on "ZAVIK_FIS"."LANCAMENTO_CONTABIL" ("ID_DOCUMENTO_CONTABIL");
create index "IX_LANCAMENTO_CONTA" on "ZAVIK_FIS"."LANCAMENTO_CONTABIL" ("CODIGO_CONTA_CONTABIL", "DATA");
comment on table "ZAVIK_FIS"."LANCAMENTO_CONTABIL" is 'Lançamento Contábil';

-- Inconsistencies recorded after a failed posting. Session-private, like the hand-over rows.
create table "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS" (
  "SESSAO"          varchar(40)    default "ZAVIK"."ID_SESSAO"() not null,
  "CODIGO_EMPRESA"  numeric(4),
  "DATA"            oracle.date,
  "CHAVE"           numeric(12),
  "ESPECIE"         varchar(10),
  "DOCUMENTO"       varchar(30),
  "DESCRICAO_ERRO"  varchar(4000)
);
create index "IX_INCONSISTENCIA_SESSAO" on "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS" ("SESSAO");
create trigger "TG_INCONSISTENCIA_LIMPEZA" after insert on "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS"
  for each statement execute function "ZAVIK"."LIMPA_SESSOES_ENCERRADAS"();

create view "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO" as
select d."CODIGO_EMPRESA", d."DATA", d."CHAVE", d."ESPECIE", d."DOCUMENTO", d."DESCRICAO_ERRO"
  from "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS" d
 where d."SESSAO" = (select "ZAVIK"."ID_SESSAO"())
  with local check option;
comment on view "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO" is 'Inconsistência de Contabilização';

-- What keeps one side (debit or credit) of a document from being posted.
create function "ZAVIK_FIS"."PKG_CONTABILIZACAO$INCONSISTENCIAS_CONTA"(
  p_doc "ZAVIK_FIS"."DOCUMENTO_CONTABIL", p_conta numeric, p_lado text)
returns setof text language plpgsql stable as $$
declare
  v_conta "ZAVIK_FIS"."CONTA_CONTABIL";
begin
  if p_conta is null then
    return next format('Conta contábil de %s não informada.', p_lado);
    return;
  end if;
  v_conta := "ZAVIK_FIS"."PKG_CONTA_CONTABIL$CONTA_DA_EMPRESA"(p_conta, p_doc."CODIGO_EMPRESA");
  if v_conta."CODIGO_CONTA_CONTABIL" is null then
    return next format('Conta contábil %s (%s) não cadastrada para a empresa %s.',
                       p_conta, p_lado, p_doc."CODIGO_EMPRESA");
    return;
  end if;
  if v_conta."ATIVO" = 0 then
    return next format('Conta contábil %s (%s) está desativada.', p_conta, p_lado);
  end if;
  if "ZAVIK_FIS"."PKG_CONTA_CONTABIL$POSSUI_FILHOS"(v_conta."CODIGO_CONTA_CONTABIL") = 1 then
    return next format('Conta contábil %s (%s) é sintética: só contas analíticas recebem lançamentos.',
                       p_conta, p_lado);
  end if;
  if v_conta."POSSUI_CENTRO_CUSTO" = 1 and p_doc."CODIGO_OBJETO_CUSTO" is null then
    return next format('Conta contábil %s (%s) exige objeto de custo.', p_conta, p_lado);
  end if;
  if v_conta."POSSUI_CENTRO_CUSTO" = 1 and p_doc."CODIGO_OBJETO_CUSTO" is not null
     and exists (select 1 from "ZAVIK_FIS"."CONTA_CONTABIL_OBJETO_CUSTO" r
                  where r."CODIGO_CONTA_CONTABIL" = v_conta."CODIGO_CONTA_CONTABIL")
     and not exists (select 1 from "ZAVIK_FIS"."CONTA_CONTABIL_OBJETO_CUSTO" r
                      where r."CODIGO_CONTA_CONTABIL" = v_conta."CODIGO_CONTA_CONTABIL"
                        and r."CODIGO_OBJETO_CUSTO" = p_doc."CODIGO_OBJETO_CUSTO") then
    return next format('Objeto de custo %s não permitido para a conta contábil %s (%s).',
                       p_doc."CODIGO_OBJETO_CUSTO", p_conta, p_lado);
  end if;
end $$;

-- Every reason why a document cannot be posted; none means it can.
create function "ZAVIK_FIS"."PKG_CONTABILIZACAO$INCONSISTENCIAS"(p_id_documento numeric)
returns setof text language plpgsql stable as $$
declare
  v_doc "ZAVIK_FIS"."DOCUMENTO_CONTABIL";
begin
  select * into v_doc from "ZAVIK_FIS"."DOCUMENTO_CONTABIL" d
   where d."ID_DOCUMENTO_CONTABIL" = p_id_documento;
  if not found then
    return;
  end if;
  if v_doc."DATA_CONTABILIZACAO" is not null then
    return next 'Documento já contabilizado.';
  end if;
  if coalesce(v_doc."VALOR", 0) <= 0 then
    return next 'Valor do lançamento deve ser maior que zero.';
  end if;
  if v_doc."CODIGO_OBJETO_CUSTO" is not null
     and not exists (select 1 from "ZAVIK_GER"."OBJETO_CUSTO" o
                      where o."CODIGO_OBJETO_CUSTO" = v_doc."CODIGO_OBJETO_CUSTO" and o."ATIVO" = 1) then
    return next format('Objeto de custo %s inexistente ou desativado.', v_doc."CODIGO_OBJETO_CUSTO");
  end if;
  return query select * from "ZAVIK_FIS"."PKG_CONTABILIZACAO$INCONSISTENCIAS_CONTA"(v_doc, v_doc."CONTA_DEBITO", 'débito');
  return query select * from "ZAVIK_FIS"."PKG_CONTABILIZACAO$INCONSISTENCIAS_CONTA"(v_doc, v_doc."CONTA_CREDITO", 'crédito');
end $$;

-- A failed posting is remembered by the session (as the production server's package
-- state is): a session-level advisory lock survives the rollback of the failed statement.
-- Key 1 is the posting error number, key 2 the document.
create function "ZAVIK_FIS"."PKG_CONTABILIZACAO$DOCUMENTOS_COM_FALHA"()
returns setof numeric language sql stable as $$
  select l.objid::bigint::numeric
    from pg_catalog.pg_locks l
   where l.locktype = 'advisory' and l.pid = pg_catalog.pg_backend_pid()
     and l.database = (select d.oid from pg_catalog.pg_database d where d.datname = current_database())
     and l.classid = 20100 and l.objsubid = 2 and l.granted
$$;

-- The online posting of one document: debit and credit entries, or, when anything is
-- inconsistent, an error whose text carries CTB_ONLINE.
create function "ZAVIK_FIS"."PKG_CONTABILIZACAO$CONTABILIZA"(p_id_documento numeric)
returns void language plpgsql volatile as $$
declare
  v_doc "ZAVIK_FIS"."DOCUMENTO_CONTABIL";
  v_falhas integer;
begin
  select * into v_doc from "ZAVIK_FIS"."DOCUMENTO_CONTABIL" d
   where d."ID_DOCUMENTO_CONTABIL" = p_id_documento;
  if not found then
    raise exception 'ORA-20101: Documento contábil % não encontrado.', coalesce(p_id_documento::text, '(nulo)');
  end if;
  select count(*) into v_falhas from "ZAVIK_FIS"."PKG_CONTABILIZACAO$INCONSISTENCIAS"(p_id_documento);
  if v_falhas > 0 then
    -- Held once per document, so that forgetting it takes exactly one unlock.
    if p_id_documento not in (select * from "ZAVIK_FIS"."PKG_CONTABILIZACAO$DOCUMENTOS_COM_FALHA"()) then
      perform pg_catalog.pg_advisory_lock_shared(20100, p_id_documento::integer);
    end if;
    raise exception 'ORA-20100: CTB_ONLINE - a contabilização on-line do documento % (%) encontrou % inconsistência(s).',
      v_doc."DOCUMENTO", v_doc."ESPECIE", v_falhas;
  end if;
  insert into "ZAVIK_FIS"."LANCAMENTO_CONTABIL"
    ("ID_DOCUMENTO_CONTABIL", "CODIGO_EMPRESA", "DATA", "CODIGO_CONTA_CONTABIL", "NATUREZA", "VALOR", "CODIGO_OBJETO_CUSTO")
  select v_doc."ID_DOCUMENTO_CONTABIL", v_doc."CODIGO_EMPRESA", v_doc."DATA",
         ("ZAVIK_FIS"."PKG_CONTA_CONTABIL$CONTA_DA_EMPRESA"(l.conta, v_doc."CODIGO_EMPRESA"))."CODIGO_CONTA_CONTABIL",
         l.natureza, v_doc."VALOR", v_doc."CODIGO_OBJETO_CUSTO"
    from (values (v_doc."CONTA_DEBITO", 'D'), (v_doc."CONTA_CREDITO", 'C')) as l(conta, natureza);
  update "ZAVIK_FIS"."DOCUMENTO_CONTABIL"
     set "DATA_CONTABILIZACAO" = oracle.sysdate(), "USUARIO_CONTABILIZACAO" = "ZAVIK"."USUARIO_ATUAL"()
   where "ID_DOCUMENTO_CONTABIL" = p_id_documento;
end $$;

-- Records, for the session, the inconsistencies of the postings that failed in it.
create function "ZAVIK_FIS"."PKG_INCONSISTENCIA_CONTABIL$GRAVA_INCONSISTENCIA"()
returns void language plpgsql volatile as $$
begin
  insert into "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO"
    ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
  select d."CODIGO_EMPRESA", d."DATA", d."CHAVE", d."ESPECIE", d."DOCUMENTO", i.descricao
    from "ZAVIK_FIS"."DOCUMENTO_CONTABIL" d
   cross join lateral "ZAVIK_FIS"."PKG_CONTABILIZACAO$INCONSISTENCIAS"(d."ID_DOCUMENTO_CONTABIL") as i(descricao)
   where d."ID_DOCUMENTO_CONTABIL" in (select * from "ZAVIK_FIS"."PKG_CONTABILIZACAO$DOCUMENTOS_COM_FALHA"())
     and not exists (select 1 from "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO" r
                      where r."CHAVE" = d."CHAVE" and r."ESPECIE" = d."ESPECIE"
                        and r."DOCUMENTO" = d."DOCUMENTO" and r."DESCRICAO_ERRO" = i.descricao);
end $$;

-- Forgets the failed postings of the session; the caller deletes the recorded rows.
create function "ZAVIK_FIS"."PKG_INCONSISTENCIA_CONTABIL$ZERA_INCONSISTENCIA"()
returns void language plpgsql volatile as $$
declare
  v_documento numeric;
begin
  for v_documento in select * from "ZAVIK_FIS"."PKG_CONTABILIZACAO$DOCUMENTOS_COM_FALHA"() loop
    perform pg_catalog.pg_advisory_unlock_shared(20100, v_documento::integer);
  end loop;
end $$;
