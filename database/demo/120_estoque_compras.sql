-- Demo: stock movements of the last seven months, purchase orders, request batches and
-- loose requests in every situation, attachments and accounting documents. Every date is
-- relative to the day the demo database was built, so "this month" always has rows.

-- Receipts at the start of each month (the oldest month brings the opening stock) and
-- weekly issues; nothing is dated after the start of today.
with base(material, almoxarifado, entrada, saida, preco) as (values
  (10001, 101, 40, 4, 32.50), (10001, 102, 10, 1, 33.00), (10002, 101, 12, 1, 58.90),
  (10003, 101, 20, 3, 18.40), (10003, 102, 8, 1, 18.90), (10010, 103, 50, 7, 24.90),
  (10011, 103, 10, 1, 31.00), (10012, 103, 5, 1, 45.00), (10013, 101, 500, 70, 7.35),
  (10017, 101, 30, 4, 12.80), (10018, 101, 60, 9, 9.90), (10001, 201, 20, 3, 32.00),
  (10002, 201, 6, 1, 60.00), (10010, 201, 30, 4, 25.50), (10001, 301, 10, 1, 34.00),
  (10010, 301, 10, 1, 26.00), (10002, 501, 4, 1, 61.00), (10010, 501, 12, 2, 25.00)),
meses as (
  select k, (date_trunc('month', current_date) - make_interval(months => k))::date as inicio
    from generate_series(6, 0, -1) k),
movimentos as (
  select b.material, b.almoxarifado, 'E' as tipo,
         least(m.inicio + 1 + time '08:00', current_date::timestamp) as data,
         b.entrada * case when m.k = 6 then 3 else 1 end as quantidade,
         round(b.preco * (1 + 0.015 * (6 - m.k)), 4) as valor,
         'NF-' || to_char(m.inicio, 'YYMM') || '-' || b.material as documento
    from base b cross join meses m
  union all
  select b.material, b.almoxarifado, 'S',
         least(m.inicio + w * 7 + 4 + time '14:00', current_date::timestamp),
         b.saida * (1 + (m.k + w + b.material) % 2), null,
         'REQ-' || to_char(m.inicio, 'YYMM') || '-' || w
    from base b cross join meses m cross join generate_series(0, 3) w
   where m.inicio + w * 7 + 4 <= current_date or w = 0)
insert into "ZAVIK_MAT"."MOVIMENTO_ESTOQUE"
  ("CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "DATA", "TIPO_MOVIMENTO", "QUANTIDADE", "VALOR_UNITARIO", "DOCUMENTO", "USUARIO", "CODIGO_EMPRESA")
select almoxarifado, material, data, tipo, quantidade, valor, documento, 'DEMO', 0
  from movimentos
 order by data, tipo, material, almoxarifado;

-- Purchase orders of this year (their numbers are those of the purchasing processes).
insert into "ZAVIK_MAT"."ORDEM_COMPRA"
  ("ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "CODIGO_EMPRESA", "DATA_EMISSAO", "FORNECEDOR", "SITUACAO")
select extract(year from current_date), o.numero, o.empresa, current_date - o.dias + time '10:00', o.fornecedor, o.situacao
  from (values (7001, 1, 40, 'ROLAMENTOS BRASIL LTDA', 'R'),
               (7002, 1, 12, 'ROLAMENTOS BRASIL LTDA', 'P'),
               (7003, 1, 3,  'PAPELARIA CENTRAL LTDA', 'A'),
               (7004, 1, 20, 'COMERCIAL DE ACOS S.A.', 'C'),
               (7005, 2, 8,  'ROLAMENTOS BRASIL LTDA', 'A')) o(numero, empresa, dias, fornecedor, situacao);

insert into "ZAVIK_MAT"."ORDEM_COMPRA_ITEM"
  ("ID_ITEM_COMPRA", "ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "ITEM", "CODIGO_MATERIAL", "QUANTIDADE", "QUANTIDADE_RECEBIDA", "VALOR_UNITARIO")
select i.id, extract(year from current_date), i.numero, i.item, i.material, i.quantidade, i.recebida, i.valor
  from (values (1, 7001, 1, 10001, 40, 40, 31.90), (2, 7001, 2, 10002, 10, 10, 57.50),
               (3, 7002, 1, 10001, 30, 10, 33.10), (4, 7002, 2, 10003, 20, 0, 18.70),
               (5, 7003, 1, 10010, 40, 0, 25.40),  (6, 7003, 2, 10011, 10, 0, 30.90),
               (7, 7004, 1, 10013, 1000, 0, 6.90), (8, 7005, 1, 10001, 12, 0, 32.80))
       i(id, numero, item, material, quantidade, recebida, valor);
select setval('"ZAVIK_MAT"."SQ_ORDEM_COMPRA_ITEM"', 8);

-- Batches. Closed batches carry their closing report.
insert into "ZAVIK_MAT"."SOLICITACAO_LOTE"
  ("ID_SOLICITACAO_LOTE", "CODIGO_EMPRESA", "DATA_SOLICITACAO", "DESCRICAO", "DATA_CRIACAO", "USUARIO_CRIACAO", "ORIGEM", "TIPO",
   "CODIGO_ALMOXARIFADO", "CODIGO_FUNCIONARIO", "SEQUENCIAL_ORDEM_SERVICO", "PRIORIDADE", "USO_INTERNO",
   "DATA_FECHAMENTO", "USUARIO_FECHAMENTO", "RELATORIO_APROVACAO")
select l.id, l.empresa, current_date - l.dias, l.descricao, current_date - l.dias + time '08:15', 'DEMO', 'L', l.tipo,
       l.almoxarifado, l.funcionario, l.ordem_servico, l.prioridade, l.uso_interno,
       current_date - l.dias_fechamento + time '17:40', case when l.dias_fechamento is not null then 'DEMO' end,
       case when l.dias_fechamento is not null then convert_to(
         E'%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n' ||
         E'3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n', 'UTF8') end
  from (values
    (1,  1, 2,   'MANUTENCAO PREVENTIVA DA PRENSA 02',        1, 101, 1, 502,  1, 'PARADA PROGRAMADA',  null::int),
    (2,  1, 6,   'REPOSICAO DE MATERIAL DE ESCRITORIO',       1, 103, 4, null, 0, null,                 5),
    (3,  1, 9,   'FERRAMENTAS PARA A LINHA DE USINAGEM',      1, 101, 1, null, 0, null,                 8),
    (4,  1, 15,  'ROLAMENTOS PARA ESTOQUE DE SEGURANCA',      1, 101, 1, null, 1, null,                 14),
    (5,  1, 25,  'ROLAMENTOS - CONTRATO ANUAL',               1, 101, 5, null, 0, 'CONTRATO 2024/17',   24),
    (6,  1, 28,  'MATERIAL DE ESCRITORIO - BAIXADO',          1, 103, 4, null, 0, null,                 27),
    (7,  1, 1,   'LOTE EM DIGITACAO (SEM ITENS)',             1, 101, 1, null, 0, null,                 null),
    (8,  1, 4,   'REFORMA DO TORNO CNC 04',                   2, 101, 1, 501,  1, 'APLICACAO DIRETA',   null),
    (9,  1, 3,   'MANUTENCAO CORRETIVA DO COMPRESSOR',        1, 101, 5, null, 0, null,                 null),
    (10, 2, 7,   'FILIAL - REPOSICAO DE ROLAMENTOS',          1, 201, 6, null, 0, null,                 null),
    (11, 4, 5,   'PARTICIPACOES - MANUTENCAO PREDIAL',        1, 401, 10, null, 0, null,                null),
    (12, 3, 40,  'AGRO - MATERIAL DE ESCRITORIO',             1, 301, 7, null, 0, null,                 38),
    (13, 1, 400, 'LOTE DO ANO ANTERIOR',                      1, 101, 1, null, 0, null,                 399),
    (14, 5, 10,  'CD - REPOSICAO DE ROLAMENTOS',              1, 501, 8, null, 0, null,                 null))
  l(id, empresa, dias, descricao, tipo, almoxarifado, funcionario, ordem_servico, prioridade, uso_interno, dias_fechamento);
select setval('"ZAVIK_MAT"."SQ_SOLICITACAO_LOTE"', 14);

-- Requests. Situation columns: aprovado, days since approval, process/order number
-- (purchased when "item" names an order item), days since write-off.
insert into "ZAVIK_MAT"."SOLICITACAO_COMPRA"
  ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "ID_SOLICITACAO_LOTE", "CODIGO_EMPRESA", "DATA", "CODIGO_MATERIAL", "QUANTIDADE",
   "CODIGO_UNIDADE_MEDIDA", "MARCA", "OBSERVACAO", "PREVISAO_ENTREGA", "TIPO", "FORMA", "ORIGEM", "CODIGO_ALMOXARIFADO",
   "CODIGO_FUNCIONARIO", "SEQUENCIAL_ORDEM_SERVICO", "PRIORIDADE", "USO_INTERNO", "CODIGO_OBJETO_CUSTO",
   "CODIGO_OBJETO_CUSTO_ORCAMENTO", "CODIGO_EMPENHO", "APROVADO", "DATA_APROVACAO", "AUTORIZANTE",
   "ANO_PROCESSO", "NUMERO_PROCESSO", "ORDEM_COMPRA", "ID_ITEM_COMPRA", "DATA_BAIXA", "CODIGO_USUARIO")
select extract(year from coalesce(l."DATA_SOLICITACAO", current_date - r.dias)),
       r.numero, r.lote, coalesce(l."CODIGO_EMPRESA", r.empresa),
       coalesce(l."DATA_SOLICITACAO", current_date - r.dias + time '09:20'),
       r.material, r.quantidade, m."CODIGO_UNIDADE_MEDIDA", r.marca, r.observacao,
       trunc(coalesce(l."DATA_SOLICITACAO", current_date - r.dias))
         + make_interval(days => coalesce(nullif(m."LEAD_TIME", 0), 10)::int),
       coalesce(l."TIPO", r.tipo), 1, case when r.lote is null then r.origem else 'L' end,
       coalesce(l."CODIGO_ALMOXARIFADO", r.almoxarifado), coalesce(l."CODIGO_FUNCIONARIO", r.funcionario),
       coalesce(l."SEQUENCIAL_ORDEM_SERVICO", r.ordem_servico), coalesce(l."PRIORIDADE", 0), l."USO_INTERNO",
       -- A stock line bears its warehouse's cost object and its group's account; a direct
       -- application line what the requester chose.
       case when coalesce(l."TIPO", r.tipo) = 1 then a."CODIGO_OBJETO_CUSTO" else r.objeto_custo end,
       case when coalesce(l."TIPO", r.tipo) = 1 then a."CODIGO_OBJETO_CUSTO" else r.objeto_custo end,
       case when coalesce(l."TIPO", r.tipo) = 1 then g."CONTA_CONTABIL" else r.empenho end,
       r.aprovado, current_date - r.dias_aprovacao + time '16:10',
       case when r.dias_aprovacao is not null then case r.aprovado when 'N' then 'GERENTE' else 'SUPERVISOR' end end,
       case when r.processo is not null then extract(year from current_date) end, r.processo,
       case when r.item is not null then r.processo else 0 end,
       i."ID_ITEM_COMPRA",
       current_date - r.dias_baixa + time '11:00', case when r.dias_baixa is not null then 'DEMO' end
  from (values
    -- numero, lote, empresa, dias, material, quantidade, tipo, origem, almox, func, os, objeto, empenho, aprovado, dias_aprov, processo, item, dias_baixa, marca, observacao
    (1,  1,    null, null, 10001, 4,    null, null, null, null, null, null, null,    'P', null, null, null, null, 'SKF',      'TROCAR NA PARADA DE SABADO'),
    (2,  1,    null, null, 10018, 10,   null, null, null, null, null, null, null,    'P', null, null, null, null, null,       null),
    (3,  2,    null, null, 10010, 10,   null, null, null, null, null, null, null,    'S', 5,    null, null, null, 'CHAMEX',   null),
    (4,  2,    null, null, 10011, 5,    null, null, null, null, null, null, null,    'S', 5,    null, null, null, 'BIC',      null),
    (5,  3,    null, null, 10017, 20,   null, null, null, null, null, null, null,    'N', 8,    null, null, null, null,       'QUANTIDADE ACIMA DO CONSUMO'),
    (6,  3,    null, null, 10018, 15,   null, null, null, null, null, null, null,    'N', 8,    null, null, null, null,       null),
    (7,  4,    null, null, 10001, 10,   null, null, null, null, null, null, null,    'S', 14,   8001, null, null, null,       null),
    (8,  4,    null, null, 10003, 6,    null, null, null, null, null, null, null,    'S', 14,   8001, null, null, null,       null),
    (9,  5,    null, null, 10001, 40,   null, null, null, null, null, null, null,    'S', 24,   7001, 1,    null, 'SKF',      null),
    (10, 5,    null, null, 10002, 10,   null, null, null, null, null, null, null,    'S', 24,   7001, 2,    null, 'NSK',      null),
    (11, 6,    null, null, 10010, 3,    null, null, null, null, null, null, null,    'S', 27,   null, null, 20,   null,       null),
    (12, 6,    null, null, 10011, 2,    null, null, null, null, null, null, null,    'S', 27,   null, null, 20,   null,       null),
    (13, 8,    null, null, 10009, 16,   null, null, null, null, null, 1001, 3101006, 'S', 3,    null, null, null, null,       'USINAR BARRAMENTO'),
    (14, 8,    null, null, 10013, 120,  null, null, null, null, null, 1002, 3101001, 'S', 3,    null, null, null, 'GERDAU',   null),
    (15, 9,    null, null, 10001, 2,    null, null, null, null, null, null, null,    'P', null, null, null, null, null,       null),
    (16, 9,    null, null, 10003, 4,    null, null, null, null, null, null, null,    'S', 2,    null, null, null, null,       null),
    (17, 9,    null, null, 10018, 5,    null, null, null, null, null, null, null,    'N', 2,    null, null, null, null,       null),
    (18, 10,   null, null, 10001, 6,    null, null, null, null, null, null, null,    'P', null, null, null, null, null,       null),
    (19, 10,   null, null, 10002, 2,    null, null, null, null, null, null, null,    'S', 6,    null, null, null, null,       null),
    (20, 11,   null, null, 10001, 3,    null, null, null, null, null, null, null,    'P', null, null, null, null, null,       null),
    (21, 12,   null, null, 10010, 8,    null, null, null, null, null, null, null,    'S', 38,   null, null, null, null,       null),
    (22, 13,   null, null, 10002, 5,    null, null, null, null, null, null, null,    'S', 399,  null, null, null, null,       null),
    (23, 14,   null, null, 10002, 2,    null, null, null, null, null, null, null,    'P', null, null, null, null, null,       null),
    -- Loose requests of the standard (P) and console (C) screens.
    (24, null, 1,    1,    10001, 2,    1,    'P',  101,  2,    null, null, null,    'P', null, null, null, null, null,       'URGENTE - EQUIPAMENTO PARADO'),
    (25, null, 1,    3,    10011, 3,    1,    'C',  103,  4,    null, null, null,    'P', null, null, null, null, null,       null),
    (26, null, 1,    4,    10003, 5,    1,    'P',  101,  1,    null, null, null,    'S', 4,    null, null, null, 'GATES',    null),
    (27, null, 1,    8,    10018, 8,    1,    'P',  101,  5,    null, null, null,    'N', 7,    null, null, null, null,       null),
    (28, null, 1,    10,   10002, 4,    1,    'C',  101,  1,    null, null, null,    'S', 9,    8002, null, null, null,       null),
    (29, null, 1,    13,   10001, 30,   1,    'P',  101,  1,    null, null, null,    'S', 13,   7002, 1,    null, null,       null),
    (30, null, 1,    14,   10003, 20,   1,    'P',  101,  5,    null, null, null,    'S', 13,   7002, 2,    null, null,       null),
    (31, null, 1,    5,    10010, 40,   1,    'P',  103,  4,    null, null, null,    'S', 4,    7003, 1,    null, null,       null),
    (32, null, 1,    5,    10011, 10,   1,    'C',  103,  4,    null, null, null,    'S', 4,    7003, 2,    null, null,       null),
    (33, null, 1,    12,   10002, 1,    1,    'P',  101,  1,    null, null, null,    'S', 11,   null, null, 2,    null,       null),
    (34, null, 1,    6,    10009, 8,    2,    'P',  101,  1,    501,  1001, 3101006, 'S', 5,    null, null, null, null,       'SERVICO EXTERNO'),
    (35, null, 1,    60,   10002, 3,    1,    'P',  101,  1,    null, null, null,    'S', 59,   null, null, null, null,       null),
    (36, null, 2,    9,    10001, 12,   1,    'P',  201,  6,    null, null, null,    'S', 9,    7005, 1,    null, null,       null),
    (37, null, 4,    2,    10001, 1,    1,    'P',  401,  10,   null, null, null,    'P', null, null, null, null, null,       null),
    (38, null, 3,    0,    10010, 4,    1,    'P',  301,  7,    null, null, null,    'S', 0,    null, null, null, null,       null))
  r(numero, lote, empresa, dias, material, quantidade, tipo, origem, almoxarifado, funcionario, ordem_servico,
    objeto_custo, empenho, aprovado, dias_aprovacao, processo, item, dias_baixa, marca, observacao)
  left join "ZAVIK_MAT"."SOLICITACAO_LOTE" l on l."ID_SOLICITACAO_LOTE" = r.lote
  join "ZAVIK_MAT"."MATERIAL" m on m."CODIGO_MATERIAL" = r.material
  join "ZAVIK_MAT"."GRUPO" g on g."CODIGO_FAMILIA" = m."CODIGO_FAMILIA" and g."CODIGO_GRUPO" = m."CODIGO_GRUPO"
  join "ZAVIK_MAT"."ALMOXARIFADO" a on a."CODIGO_ALMOXARIFADO" = coalesce(l."CODIGO_ALMOXARIFADO", r.almoxarifado)
  left join "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" i
    on i."ANO_ORDEM_COMPRA" = extract(year from current_date) and i."NUMERO_ORDEM_COMPRA" = r.processo and i."ITEM" = r.item
 order by r.numero;
select setval('"ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA"', 38);

insert into "ZAVIK_MAT"."SOLICITACAO_COMPRA_ANEXOS"
  ("ID_SOLICITACAO_COMPRA_ANEXOS", "ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "NOME_ARQUIVO", "OBSERVACAO", "ANEXO",
   "ENVIAR_FORNECEDOR", "USUARIO", "DATA")
select a.id, s."ANO_SOLICITACAO", s."NUMERO_SOLICITACAO", a.nome, a.observacao, convert_to(a.conteudo, 'UTF8'),
       a.enviar, 'DEMO', trunc(s."DATA")
  from (values
    (1, 24, 'orcamento_rolamentos.txt', 'ORCAMENTO DO FORNECEDOR', E'Orcamento 4471\nRolamento 6205-2RS: R$ 32,90\n', 1),
    (2, 24, 'foto_mancal.txt', 'FOTO DO MANCAL DANIFICADO', E'(imagem)\n', 0),
    (3, 1, 'especificacao_prensa.txt', null, E'Prensa 02 - rolamentos do eixo principal\n', 1))
    a(id, numero, nome, observacao, conteudo, enviar)
  join "ZAVIK_MAT"."SOLICITACAO_COMPRA" s on s."NUMERO_SOLICITACAO" = a.numero;
select setval('"ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA_ANEXOS"', 3);

-- Documents for the online accounting posting: 9001 and 9003 fail (CTB_ONLINE), 9002 posts.
insert into "ZAVIK_FIS"."DOCUMENTO_CONTABIL"
  ("ID_DOCUMENTO_CONTABIL", "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "CONTA_DEBITO", "CONTA_CREDITO",
   "CODIGO_OBJETO_CUSTO", "VALOR", "HISTORICO") values
  (9001, 1, current_date - 1, 9001, 'REQ', 'REQ-000123', 3101001, 1105,    null, 350.00, 'REQUISICAO DE ROLAMENTOS'),
  (9002, 1, current_date - 1, 9002, 'REQ', 'REQ-000124', 3101002, 1105002, 1002, 120.50, 'REQUISICAO DE PAPEL'),
  (9003, 2, current_date,     9003, 'NF',  'NF-55871',   3101001, 1105001, 1006, 0,      'ENTRADA FILIAL');
select setval('"ZAVIK_FIS"."SQ_DOCUMENTO_CONTABIL"', 9003);
