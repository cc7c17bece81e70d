-- Stock movements, moving average cost and the stock functions (ZAVIK_MAT).

-- A receipt (E) or issue (S) of a registered material in a warehouse. The company is
-- the warehouse's, filled in on insert.
create sequence "ZAVIK_MAT"."SQ_MOVIMENTO_ESTOQUE";
create table "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" (
  "ID_MOVIMENTO_ESTOQUE"  numeric(12)    default nextval('"ZAVIK_MAT"."SQ_MOVIMENTO_ESTOQUE"') not null,
  "CODIGO_EMPRESA"        numeric(4)     not null,
  "CODIGO_ALMOXARIFADO"   numeric(6)     not null,
  "CODIGO_MATERIAL"       numeric(10)    not null,
  "DATA"                  oracle.date    not null,
  "TIPO_MOVIMENTO"        varchar(1)     not null,
  "QUANTIDADE"            numeric(15,4)  not null,
  "VALOR_UNITARIO"        numeric(15,4),
  "DOCUMENTO"             varchar(30),
  "USUARIO"               varchar(30)    default "ZAVIK"."USUARIO_ATUAL"() not null,
  constraint "PK_MOVIMENTO_ESTOQUE" primary key ("ID_MOVIMENTO_ESTOQUE"),
  constraint "FK_MOVIMENTO_ESTOQUE_ESTOQUE" foreign key ("CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ESTOQUE" ("CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO"),
  constraint "FK_MOVIMENTO_ESTOQUE_ALMOX" foreign key ("CODIGO_ALMOXARIFADO")
    references "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_ALMOXARIFADO"),
  constraint "CK_MOVIMENTO_ESTOQUE_TIPO" check ("TIPO_MOVIMENTO" in ('E', 'S')),
  constraint "CK_MOVIMENTO_ESTOQUE_QUANTIDADE" check ("QUANTIDADE" > 0),
  constraint "CK_MOVIMENTO_ESTOQUE_VALOR" check ("TIPO_MOVIMENTO" = 'S' or coalesce("VALOR_UNITARIO", -1) >= 0)
);
create index "IX_MOVIMENTO_ESTOQUE_ALMOX" on "ZAVIK_MAT"."MOVIMENTO_ESTOQUE"
  ("CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "DATA") include ("TIPO_MOVIMENTO", "QUANTIDADE");
create index "IX_MOVIMENTO_ESTOQUE_EMPRESA" on "ZAVIK_MAT"."MOVIMENTO_ESTOQUE"
  ("CODIGO_MATERIAL", "CODIGO_EMPRESA", "DATA") include ("TIPO_MOVIMENTO", "QUANTIDADE");
create index "IX_MOVIMENTO_ESTOQUE_ALMOXARIFADO" on "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" ("CODIGO_ALMOXARIFADO");
comment on table "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" is 'Movimento de Estoque';

-- Moving average cost of a material in a company, one row per receipt, in date order.
create table "ZAVIK_MAT"."CUSTO_MEDIO" (
  "ID_MOVIMENTO_ESTOQUE"  numeric(12)    not null,
  "CODIGO_EMPRESA"        numeric(4)     not null,
  "CODIGO_MATERIAL"       numeric(10)    not null,
  "DATA"                  oracle.date    not null,
  "QUANTIDADE_ESTOQUE"    numeric(15,4)  not null,
  "CUSTO_MEDIO"           numeric(15,4)  not null,
  constraint "PK_CUSTO_MEDIO" primary key ("ID_MOVIMENTO_ESTOQUE"),
  constraint "FK_CUSTO_MEDIO_MOVIMENTO" foreign key ("ID_MOVIMENTO_ESTOQUE")
    references "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" ("ID_MOVIMENTO_ESTOQUE") on delete cascade
);
create index "IX_CUSTO_MEDIO_MATERIAL" on "ZAVIK_MAT"."CUSTO_MEDIO"
  ("CODIGO_MATERIAL", "CODIGO_EMPRESA", "DATA", "ID_MOVIMENTO_ESTOQUE");
comment on table "ZAVIK_MAT"."CUSTO_MEDIO" is 'Custo Médio do Material';

create function "ZAVIK_MAT"."MOVIMENTO_ESTOQUE_EMPRESA"() returns trigger
language plpgsql as $$
begin
  select a."CODIGO_EMPRESA" into new."CODIGO_EMPRESA"
    from "ZAVIK_MAT"."ALMOXARIFADO" a where a."CODIGO_ALMOXARIFADO" = new."CODIGO_ALMOXARIFADO";
  return new;
end $$;
create trigger "TG_MOVIMENTO_ESTOQUE_EMPRESA" before insert or update of "CODIGO_ALMOXARIFADO"
  on "ZAVIK_MAT"."MOVIMENTO_ESTOQUE"
  for each row execute function "ZAVIK_MAT"."MOVIMENTO_ESTOQUE_EMPRESA"();

-- A receipt reprices the company's stock: (balance * average + quantity * price) / (balance + quantity).
create function "ZAVIK_MAT"."MOVIMENTO_ESTOQUE_CUSTO_MEDIO"() returns trigger
language plpgsql as $$
declare
  v_saldo numeric;
  v_custo numeric;
begin
  select coalesce(sum(case m."TIPO_MOVIMENTO" when 'E' then m."QUANTIDADE" else -m."QUANTIDADE" end), 0)
    into v_saldo
    from "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" m
   where m."CODIGO_MATERIAL" = new."CODIGO_MATERIAL" and m."CODIGO_EMPRESA" = new."CODIGO_EMPRESA"
     and m."DATA" <= new."DATA" and m."ID_MOVIMENTO_ESTOQUE" <> new."ID_MOVIMENTO_ESTOQUE";
  select c."CUSTO_MEDIO" into v_custo
    from "ZAVIK_MAT"."CUSTO_MEDIO" c
   where c."CODIGO_MATERIAL" = new."CODIGO_MATERIAL" and c."CODIGO_EMPRESA" = new."CODIGO_EMPRESA"
     and c."DATA" <= new."DATA"
   order by c."DATA" desc, c."ID_MOVIMENTO_ESTOQUE" desc
   limit 1;
  if v_saldo <= 0 or v_custo is null then
    v_custo := new."VALOR_UNITARIO";
  else
    v_custo := (v_saldo * v_custo + new."QUANTIDADE" * new."VALOR_UNITARIO") / (v_saldo + new."QUANTIDADE");
  end if;
  insert into "ZAVIK_MAT"."CUSTO_MEDIO"
    ("ID_MOVIMENTO_ESTOQUE", "CODIGO_EMPRESA", "CODIGO_MATERIAL", "DATA", "QUANTIDADE_ESTOQUE", "CUSTO_MEDIO")
  values (new."ID_MOVIMENTO_ESTOQUE", new."CODIGO_EMPRESA", new."CODIGO_MATERIAL", new."DATA",
          greatest(v_saldo, 0) + new."QUANTIDADE", round(v_custo, 4));
  return null;
end $$;
create trigger "TG_MOVIMENTO_ESTOQUE_CUSTO_MEDIO" after insert on "ZAVIK_MAT"."MOVIMENTO_ESTOQUE"
  for each row when (new."TIPO_MOVIMENTO" = 'E')
  execute function "ZAVIK_MAT"."MOVIMENTO_ESTOQUE_CUSTO_MEDIO"();

-- Balance of a material in a warehouse at a moment (receipts minus issues up to it).
-- Null arguments give null; a material without movements has 0.
create function "ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(
  p_codigo_material numeric, p_codigo_almoxarifado numeric, p_data timestamp)
returns numeric language sql stable strict parallel safe as $$
  select coalesce(sum(case m."TIPO_MOVIMENTO" when 'E' then m."QUANTIDADE" else -m."QUANTIDADE" end), 0)
    from "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" m
   where m."CODIGO_MATERIAL" = p_codigo_material
     and m."CODIGO_ALMOXARIFADO" = p_codigo_almoxarifado
     and m."DATA" <= p_data
$$;

-- Quantity issued of a material by the warehouses of a company between two moments
-- (both included).
create function "ZAVIK_MAT"."SAIDAS"(
  p_codigo_material numeric, p_data_inicial timestamp, p_data_final timestamp, p_codigo_empresa numeric)
returns numeric language sql stable strict parallel safe as $$
  select coalesce(sum(m."QUANTIDADE"), 0)
    from "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" m
   where m."CODIGO_MATERIAL" = p_codigo_material
     and m."CODIGO_EMPRESA" = p_codigo_empresa
     and m."DATA" between p_data_inicial and p_data_final
     and m."TIPO_MOVIMENTO" = 'S'
$$;

-- Moving average cost of a material in a company at a moment; null before its first receipt.
create function "ZAVIK_MAT"."CUSTO_MEDIO"(
  p_codigo_material numeric, p_data timestamp, p_codigo_empresa numeric)
returns numeric language sql stable strict parallel safe as $$
  select c."CUSTO_MEDIO"
    from "ZAVIK_MAT"."CUSTO_MEDIO" c
   where c."CODIGO_MATERIAL" = p_codigo_material
     and c."CODIGO_EMPRESA" = p_codigo_empresa
     and c."DATA" <= p_data
   order by c."DATA" desc, c."ID_MOVIMENTO_ESTOQUE" desc
   limit 1
$$;
