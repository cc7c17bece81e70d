-- What the request attachments need beyond their table (070_compras.sql): reading a file
-- back in pieces, and the largest file the screens accept.

-- Oracle's DBMS_LOB members the screens call: a piece of a binary large object and its
-- length. A piece keeps the memory of a reader bounded whatever the file's size.
create schema "DBMS_LOB";
grant usage on schema "DBMS_LOB" to "ZAVIK_USER";

-- AMOUNT bytes from OFFSET (1-based); null past the end, as Oracle answers.
create function "DBMS_LOB"."SUBSTR"(p_lob bytea, p_amount numeric, p_offset numeric)
returns bytea language sql immutable parallel safe as $$
  select case when p_lob is null or p_amount is null or p_offset is null
                   or p_amount < 1 or p_offset < 1 or p_offset > length(p_lob) then null
              else substr(p_lob, p_offset::integer, p_amount::integer) end
$$;

create function "DBMS_LOB"."GETLENGTH"(p_lob bytea)
returns numeric language sql immutable parallel safe as $$
  select length(p_lob)::numeric
$$;

grant execute on all functions in schema "DBMS_LOB" to "ZAVIK_USER";

-- The largest attachment the screens store, in megabytes.
alter table "ZAVIK"."CONFIG_ZAVIK" add column "TAMANHO_MAXIMO_ANEXO_MB" numeric(5) default 50 not null;
alter table "ZAVIK"."CONFIG_ZAVIK" add constraint "CK_CONFIG_ZAVIK_TAMANHO_ANEXO"
  check ("TAMANHO_MAXIMO_ANEXO_MB" > 0);
