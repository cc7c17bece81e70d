-- The ZAVIK schema: configuration, users and their rights, the session's current company,
-- the host's hand-over rows and the session preparation.

-- Configuration: exactly one row, one column per setting (read by column name).
create table "ZAVIK"."CONFIG_ZAVIK" (
  "CHAVE"                         numeric(1) default 1 not null,
  "UTILIZA_BAIXA_SOLICIT_COMPRA"  numeric(1) default 0 not null,
  "PLANO_CONTAS_UNIFICADO"        numeric(1) default 0 not null,
  "UTILIZA_REPLICACAO_DADOS"      numeric(1) default 0 not null,
  "DATA_SOLICITACAO_COMPRA"       numeric(1) default 1 not null,
  "UTILIZA_LEAD_TIME"             numeric(1) default 0 not null,
  "UTILIZA_GRUPO_CONTAS"          numeric(1) default 0 not null,
  constraint "PK_CONFIG_ZAVIK" primary key ("CHAVE"),
  constraint "CK_CONFIG_ZAVIK_UMA_LINHA" check ("CHAVE" = 1),
  constraint "CK_CONFIG_ZAVIK_FLAGS" check (
    "UTILIZA_BAIXA_SOLICIT_COMPRA" in (0, 1) and "PLANO_CONTAS_UNIFICADO" in (0, 1) and
    "UTILIZA_REPLICACAO_DADOS" in (0, 1) and "DATA_SOLICITACAO_COMPRA" in (0, 1) and
    "UTILIZA_LEAD_TIME" in (0, 1) and "UTILIZA_GRUPO_CONTAS" in (0, 1))
);
comment on table "ZAVIK"."CONFIG_ZAVIK" is 'Configuração do sistema';
insert into "ZAVIK"."CONFIG_ZAVIK" ("CHAVE") values (1);

-- Database users (PostgreSQL login roles, upper-case names) and their rights.
-- NO_INSERT / NO_UPDATE / NO_DELETE = 1 forbid the operation on every screen.
create table "ZAVIK"."USUARIO" (
  "USUARIO"                varchar(30)  not null,
  "NOME"                   varchar(60)  not null,
  "CODIGO_EMPRESA_PADRAO"  numeric(4),
  "NO_INSERT"              numeric(1)   default 0 not null,
  "NO_UPDATE"              numeric(1)   default 0 not null,
  "NO_DELETE"              numeric(1)   default 0 not null,
  "ATIVO"                  numeric(1)   default 1 not null,
  constraint "PK_USUARIO" primary key ("USUARIO"),
  constraint "FK_USUARIO_EMPRESA" foreign key ("CODIGO_EMPRESA_PADRAO")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  constraint "CK_USUARIO_MAIUSCULO" check ("USUARIO" = upper("USUARIO")),
  constraint "CK_USUARIO_FLAGS" check ("NO_INSERT" in (0, 1) and "NO_UPDATE" in (0, 1) and
                                      "NO_DELETE" in (0, 1) and "ATIVO" in (0, 1))
);
comment on table "ZAVIK"."USUARIO" is 'Usuário';

-- The companies each user may see.
create table "ZAVIK"."USUARIO_EMPRESA" (
  "USUARIO"         varchar(30) not null,
  "CODIGO_EMPRESA"  numeric(4)  not null,
  constraint "PK_USUARIO_EMPRESA" primary key ("USUARIO", "CODIGO_EMPRESA"),
  constraint "FK_USUARIO_EMPRESA_USUARIO" foreign key ("USUARIO")
    references "ZAVIK"."USUARIO" ("USUARIO") on delete cascade,
  constraint "FK_USUARIO_EMPRESA_EMPRESA" foreign key ("CODIGO_EMPRESA")
    references "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA")
);
create index "IX_USUARIO_EMPRESA_EMPRESA" on "ZAVIK"."USUARIO_EMPRESA" ("CODIGO_EMPRESA");
comment on table "ZAVIK"."USUARIO_EMPRESA" is 'Empresa permitida ao usuário';

-- Oracle's USER: the login role of the session in upper case (SET ROLE does not change it).
create function "ZAVIK"."USUARIO_ATUAL"() returns varchar
language sql stable parallel safe as $$ select upper(session_user::text)::varchar $$;

-- The cluster's superusers administer the database: they see every company and are
-- refused nothing.
create function "ZAVIK"."USUARIO_ADMINISTRADOR"() returns boolean
language sql stable parallel safe as $$
  select coalesce((select r.rolsuper from pg_catalog.pg_roles r where r.rolname = session_user), false)
$$;

-- Companies the session's user may see.
create view "ZAVIK"."V_EMPRESA_USUARIO" as
select e."CODIGO_EMPRESA", e."RAZAO_SOCIAL"
  from "ZAVIK_FIS"."EMPRESA" e
 where exists (select 1 from "ZAVIK"."USUARIO_EMPRESA" ue
                where ue."USUARIO" = upper(session_user::text)
                  and ue."CODIGO_EMPRESA" = e."CODIGO_EMPRESA")
    or (select "ZAVIK"."USUARIO_ADMINISTRADOR"());
comment on view "ZAVIK"."V_EMPRESA_USUARIO" is 'Empresas visíveis ao usuário da sessão';

create function "ZAVIK"."PERMISSAO_EMPRESA"(p_codigo_empresa numeric) returns numeric
language sql stable as $$
  select case when exists (select 1 from "ZAVIK"."V_EMPRESA_USUARIO" v
                            where v."CODIGO_EMPRESA" = p_codigo_empresa)
              then 1 else 0 end::numeric
$$;

-- Rights of the session's user. An administrator without a row is refused nothing; any
-- other user without a row is refused everything.
create function "ZAVIK"."DIREITO_USUARIO"(p_direito text) returns numeric
language sql stable as $$
  select coalesce(
    (select case p_direito when 'NO_INSERT' then u."NO_INSERT"
                           when 'NO_UPDATE' then u."NO_UPDATE"
                           when 'NO_DELETE' then u."NO_DELETE" end
       from "ZAVIK"."USUARIO" u where u."USUARIO" = upper(session_user::text)),
    case when "ZAVIK"."USUARIO_ADMINISTRADOR"() then 0 else 1 end)::numeric
$$;

create function "ZAVIK"."PKG_ZAVIK$GET_NO_INSERT"() returns numeric
language sql stable as $$ select "ZAVIK"."DIREITO_USUARIO"('NO_INSERT') $$;
create function "ZAVIK"."PKG_ZAVIK$GET_NO_UPDATE"() returns numeric
language sql stable as $$ select "ZAVIK"."DIREITO_USUARIO"('NO_UPDATE') $$;
create function "ZAVIK"."PKG_ZAVIK$GET_NO_DELETE"() returns numeric
language sql stable as $$ select "ZAVIK"."DIREITO_USUARIO"('NO_DELETE') $$;

-- The session's current company lives in a session setting; until SET_EMPRESA is called
-- it is the user's default company.
create function "ZAVIK"."PKG_ZAVIK$GET_EMPRESA"() returns numeric
language sql stable as $$
  select coalesce(
    nullif(current_setting('zavik.empresa', true), '')::numeric,
    (select u."CODIGO_EMPRESA_PADRAO" from "ZAVIK"."USUARIO" u
      where u."USUARIO" = upper(session_user::text)))
$$;

create function "ZAVIK"."PKG_ZAVIK$SET_EMPRESA"(p_codigo_empresa numeric) returns void
language sql volatile as $$
  select null::void from set_config('zavik.empresa', coalesce(p_codigo_empresa::text, ''), false)
$$;

-- Session language and formats: day-first date input, Brazilian number characters.
-- Date output stays ISO so that clients parse it without knowing the session's choice.
create function "ZAVIK"."SET_NLS_PARAMETERS"() returns void
language plpgsql volatile as $$
begin
  perform set_config('DateStyle', 'ISO, DMY', false);
  perform set_config('zavik.nls_language', 'BRAZILIAN PORTUGUESE', false);
  perform set_config('zavik.nls_territory', 'BRAZIL', false);
  perform set_config('zavik.nls_date_format', 'DD/MM/YYYY', false);
  perform set_config('zavik.nls_numeric_characters', ',.', false);
end $$;

-- One database session: its backend and the moment it started, so that a reused process
-- number never sees the rows of a session that ended. Runs as the owner because after
-- SET ROLE the statistics hide the session's own start time from the enabled role.
create function "ZAVIK"."ID_SESSAO"() returns varchar
language sql stable parallel restricted security definer set search_path = pg_catalog as $$
  select (a.pid::text || '.' ||
          floor(extract(epoch from a.backend_start) * 1000000)::bigint::text)::varchar
    from pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a
$$;

-- Rows of sessions that no longer exist are dropped whenever new rows arrive.
create function "ZAVIK"."LIMPA_SESSOES_ENCERRADAS"() returns trigger
language plpgsql security definer set search_path = pg_catalog as $$
begin
  execute format('delete from %I.%I d where split_part(d."SESSAO", ''.'', 1)::int not in '
                 '(select a.pid from pg_catalog.pg_stat_activity a)',
                 tg_table_schema, tg_table_name);
  return null;
end $$;

-- The host's hand-over rows. Each session sees and deletes only its own rows, as with
-- the session-private table of the production server.
create table "ZAVIK"."ZAVIK_SESSION_DADOS" (
  "SESSAO"   varchar(40)   default "ZAVIK"."ID_SESSAO"() not null,
  "NAME"     varchar(100)  not null,
  "C_VALUE"  varchar(4000),
  "N_VALUE"  numeric
);
create index "IX_ZAVIK_SESSION_DADOS" on "ZAVIK"."ZAVIK_SESSION_DADOS" ("SESSAO", "NAME");
create trigger "TG_ZAVIK_SESSION_LIMPEZA" after insert on "ZAVIK"."ZAVIK_SESSION_DADOS"
  for each statement execute function "ZAVIK"."LIMPA_SESSOES_ENCERRADAS"();

create view "ZAVIK"."ZAVIK_SESSION" as
select d."NAME", d."C_VALUE", d."N_VALUE"
  from "ZAVIK"."ZAVIK_SESSION_DADOS" d
 where d."SESSAO" = (select "ZAVIK"."ID_SESSAO"())
  with local check option;
comment on view "ZAVIK"."ZAVIK_SESSION" is 'Parâmetros da sessão';
