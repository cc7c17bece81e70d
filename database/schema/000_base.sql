-- Extensions, schemas, roles and the role-password check every other file relies on.
create extension if not exists orafce;
create extension if not exists pgcrypto schema public;

create schema if not exists "ZAVIK";
create schema if not exists "ZAVIK_FIS";
create schema if not exists "ZAVIK_MAT";
create schema if not exists "ZAVIK_GER";
create schema if not exists "ZAVIK_RH";
create schema if not exists "ZAVIK_MAN";

-- Roles are shared by every database of the cluster: create them only once.
do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'ZAVIK_USER') then
    create role "ZAVIK_USER" nologin;
  end if;
end $$;

-- The password that `SET ROLE ... IDENTIFIED BY` must present. It is a setting of the
-- deployment, installed by zavik-db; only its salted hash is kept, readable by nobody
-- but the owner.
create table "ZAVIK"."SENHA_PAPEL" (
  "ID" integer primary key default 1 check ("ID" = 1),
  "HASH" text not null
);
revoke all on "ZAVIK"."SENHA_PAPEL" from public;

create function "ZAVIK"."DEFINE_SENHA_PAPEL"(senha text) returns void
language sql security definer set search_path = pg_catalog, public as $$
  insert into "ZAVIK"."SENHA_PAPEL" ("ID", "HASH") values (1, crypt(senha, gen_salt('bf', 8)))
  on conflict ("ID") do update set "HASH" = excluded."HASH";
$$;
revoke execute on function "ZAVIK"."DEFINE_SENHA_PAPEL"(text) from public;

create function "ZAVIK"."CONFERE_SENHA_PAPEL"(senha text) returns boolean
language sql stable security definer set search_path = pg_catalog, public as $$
  select coalesce((select "HASH" = crypt(coalesce(senha, ''), "HASH") from "ZAVIK"."SENHA_PAPEL"), false);
$$;

-- SET ROLE name IDENTIFIED BY password: enables the role only for the right password.
create function "ZAVIK"."SET_ROLE_IDENTIFIED"(papel text, senha text) returns void
language plpgsql as $$
begin
  if not "ZAVIK"."CONFERE_SENHA_PAPEL"(senha) then
    raise exception 'ORA-01979: senha inválida ou ausente para a função %', upper(papel)
      using errcode = '28P01';
  end if;
  execute format('set role %I', upper(papel));
end $$;

grant usage on schema "ZAVIK", "ZAVIK_FIS", "ZAVIK_MAT", "ZAVIK_GER", "ZAVIK_RH", "ZAVIK_MAN" to public;
