-- The pending quantity of a material is asked once per line by the closing report of a
-- batch (and by the stock panel of a request). Pending requests (awaiting approval or
-- approved, not bought, not tied to an order item, not written off) are a small part of
-- the table, so they get an index of their own that answers the sum without the table's
-- rows: by material and warehouse, with company, quantity and key carried along.
create index "IX_SOLICITACAO_COMPRA_PENDENTE" on "ZAVIK_MAT"."SOLICITACAO_COMPRA"
  ("CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "DATA")
  include ("CODIGO_EMPRESA", "QUANTIDADE", "ANO_SOLICITACAO", "NUMERO_SOLICITACAO")
  where "APROVADO" in ('S', 'P') and "ORDEM_COMPRA" = 0 and "ID_ITEM_COMPRA" is null and "DATA_BAIXA" is null;

-- The same answers as before (070_compras.sql). With a given company and warehouse, the
-- conditions are written as plain equalities, which the index above can use; "0: every
-- company/warehouse" keeps its general statement. A null company or warehouse matches
-- nothing (0), as the comparison with null always did.
create or replace function "ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$QUANTIDADE_SOLICITACAO"(
  p_codigo_material numeric, p_codigo_almoxarifado numeric, p_codigo_empresa numeric,
  p_data timestamp, p_ano_solicitacao numeric, p_numero_solicitacao numeric)
returns numeric language plpgsql stable parallel safe as $$
declare
  v_ate timestamp;
  v_total numeric;
begin
  if p_codigo_material is null or p_data is null then
    return null;
  end if;
  if p_codigo_empresa is null or p_codigo_almoxarifado is null then
    return 0;
  end if;
  v_ate := date_trunc('day', p_data) + interval '1 day';
  if p_codigo_empresa <> 0 and p_codigo_almoxarifado <> 0 then
    select coalesce(sum(s."QUANTIDADE"), 0) into v_total
      from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s
     where s."CODIGO_MATERIAL" = p_codigo_material
       and s."CODIGO_ALMOXARIFADO" = p_codigo_almoxarifado
       and s."DATA" < v_ate
       and s."CODIGO_EMPRESA" = p_codigo_empresa
       and s."APROVADO" in ('S', 'P')
       and s."ORDEM_COMPRA" = 0
       and s."ID_ITEM_COMPRA" is null
       and s."DATA_BAIXA" is null
       and (p_ano_solicitacao is null or p_numero_solicitacao is null
            or (s."ANO_SOLICITACAO", s."NUMERO_SOLICITACAO") <> (p_ano_solicitacao, p_numero_solicitacao));
  else
    select coalesce(sum(s."QUANTIDADE"), 0) into v_total
      from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s
     where s."CODIGO_MATERIAL" = p_codigo_material
       and s."DATA" < v_ate
       and (p_codigo_empresa = 0 or s."CODIGO_EMPRESA" = p_codigo_empresa)
       and (p_codigo_almoxarifado = 0 or s."CODIGO_ALMOXARIFADO" = p_codigo_almoxarifado)
       and s."APROVADO" in ('S', 'P')
       and s."ORDEM_COMPRA" = 0
       and s."ID_ITEM_COMPRA" is null
       and s."DATA_BAIXA" is null
       and (p_ano_solicitacao is null or p_numero_solicitacao is null
            or (s."ANO_SOLICITACAO", s."NUMERO_SOLICITACAO") <> (p_ano_solicitacao, p_numero_solicitacao));
  end if;
  return v_total;
end;
$$;
