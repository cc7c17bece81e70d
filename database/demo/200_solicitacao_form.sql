-- Demo: what the user purchase request form needs beyond the other demo files.

-- A material without any stock registration: the request form's material check stops at
-- "no standard stock registered" for it when no warehouse is typed.
insert into "ZAVIK_MAT"."MATERIAL"
  ("CODIGO_MATERIAL", "NOME", "CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_IDENTIFICACAO",
   "CODIGO_ALMOXARIFADO", "APLICACAO_DIRETA", "TIPO_MATERIAL", "SITUACAO", "DATA_VISTO", "LEAD_TIME",
   "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "XYZ") values
  (10019, 'CORREIA SINCRONIZADORA T10 (SEM ESTOQUE)', 1, 2, 'PC', 1, 101, 0, 'M', 'A', current_date - 400, null,
   null, null, 'Z');
insert into "ZAVIK_MAT"."CONVERSAO_UNIDADE" ("CODIGO_MATERIAL", "UNIDADE_MEDIDA_CONVERSAO", "FATOR_CONVERSAO", "UNIDADE_DEFAULT")
values (10019, 'PC', 1, 1);
