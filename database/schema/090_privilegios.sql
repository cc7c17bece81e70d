-- What the application role may do. Users log in with their own roles, which are members
-- of ZAVIK_USER (and inherit it); the library may also enable it with SET ROLE.

grant select, insert, update, delete on all tables in schema
  "ZAVIK_FIS", "ZAVIK_MAT", "ZAVIK_GER", "ZAVIK_RH", "ZAVIK_MAN" to "ZAVIK_USER";
grant usage, select on all sequences in schema
  "ZAVIK", "ZAVIK_FIS", "ZAVIK_MAT", "ZAVIK_GER", "ZAVIK_RH", "ZAVIK_MAN" to "ZAVIK_USER";
grant execute on all functions in schema
  "ZAVIK", "ZAVIK_FIS", "ZAVIK_MAT", "ZAVIK_GER", "ZAVIK_RH", "ZAVIK_MAN" to "ZAVIK_USER";

-- Configuration and rights are read, not changed, by the application.
grant select on "ZAVIK"."CONFIG_ZAVIK", "ZAVIK"."USUARIO", "ZAVIK"."USUARIO_EMPRESA",
  "ZAVIK"."V_EMPRESA_USUARIO" to "ZAVIK_USER";
-- Session rows are reached only through their per-session views.
grant select, insert, update, delete on "ZAVIK"."ZAVIK_SESSION" to "ZAVIK_USER";
revoke all on "ZAVIK"."ZAVIK_SESSION_DADOS" from "ZAVIK_USER";
revoke all on "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS" from "ZAVIK_USER";

-- Functions that only the deployment may run.
revoke execute on function "ZAVIK"."DEFINE_SENHA_PAPEL"(text) from "ZAVIK_USER";
