-- Helpers of the Oracle dialect layer (src/platform/db/oracle): the translated statements
-- call them where PostgreSQL's own operators answer differently from Oracle's.

-- Oracle subtracts two DATEs into a NUMBER of days. orafce does so only when both sides are
-- its oracle.date; TRUNC, ADD_MONTHS, LAST_DAY and date + n answer timestamps, whose
-- difference PostgreSQL makes an interval. The layer writes every subtraction a - b as
-- DIALECT$DAYS(a - b): an interval becomes its days, any other result passes unchanged.
-- Plain SQL and immutable, so the planner inlines the call and indexes stay usable.
create function "ZAVIK"."DIALECT$DAYS"(difference interval) returns numeric
language sql immutable parallel safe as $$
  select trim_scale(extract(epoch from difference) / 86400)
$$;

-- orafce's oracle.date - oracle.date answers double precision; Oracle's NUMBER is decimal.
create function "ZAVIK"."DIALECT$DAYS"(difference double precision) returns numeric
language sql immutable parallel safe as $$
  select trim_scale(difference::numeric)
$$;

create function "ZAVIK"."DIALECT$DAYS"(difference numeric) returns numeric
language sql immutable parallel safe as $$ select difference $$;

create function "ZAVIK"."DIALECT$DAYS"(difference bigint) returns bigint
language sql immutable parallel safe as $$ select difference $$;

create function "ZAVIK"."DIALECT$DAYS"(difference integer) returns integer
language sql immutable parallel safe as $$ select difference $$;

create function "ZAVIK"."DIALECT$DAYS"(difference smallint) returns smallint
language sql immutable parallel safe as $$ select difference $$;

-- a date minus a number of days stays a date
create function "ZAVIK"."DIALECT$DAYS"(moment timestamp) returns timestamp
language sql immutable parallel safe as $$ select moment $$;

create function "ZAVIK"."DIALECT$DAYS"(moment timestamptz) returns timestamptz
language sql immutable parallel safe as $$ select moment $$;

create function "ZAVIK"."DIALECT$DAYS"(moment pg_catalog.date) returns pg_catalog.date
language sql immutable parallel safe as $$ select moment $$;
