-- Demo: chart of accounts and commitments (unified chart), materials and their
-- classification, warehouses and stock registration, approval rules.

-- Company 1's chart (company 2, its branch, uses it too); companies 3, 4 and 5 have their own.
insert into "ZAVIK_FIS"."CONTA_CONTABIL"
  ("CODIGO_CONTA_CONTABIL", "CODIGO_EMPRESA", "CONTA", "CLASSIFICACAO", "DESCRICAO", "CODIGO_CONTA_SUPERIOR", "POSSUI_CENTRO_CUSTO", "ATIVO") values
  (101, 1, 1,       '1',          'ATIVO',                              null, 0, 1),
  (102, 1, 11,      '1.1',        'ATIVO CIRCULANTE',                   101,  0, 1),
  (103, 1, 1105,    '1.1.05',     'ESTOQUES',                           102,  0, 1),
  (104, 1, 1105001, '1.1.05.001', 'ESTOQUE DE MATERIAIS DE MANUTENCAO', 103,  0, 1),
  (105, 1, 1105002, '1.1.05.002', 'ESTOQUE DE MATERIAL DE ESCRITORIO',  103,  0, 1),
  (106, 1, 1105003, '1.1.05.003', 'ESTOQUE DE MATERIA-PRIMA',           103,  0, 1),
  (110, 1, 3,       '3',          'DESPESAS',                           null, 0, 1),
  (111, 1, 31,      '3.1',        'DESPESAS OPERACIONAIS',              110,  0, 1),
  (112, 1, 3101,    '3.1.01',     'MATERIAIS DE CONSUMO',               111,  0, 1),
  (113, 1, 3101001, '3.1.01.001', 'MATERIAL DE MANUTENCAO',             112,  1, 1),
  (114, 1, 3101002, '3.1.01.002', 'MATERIAL DE ESCRITORIO',             112,  1, 1),
  (115, 1, 3101003, '3.1.01.003', 'FERRAMENTAS',                        112,  0, 1),
  (116, 1, 3101004, '3.1.01.004', 'EQUIPAMENTOS DE PROTECAO',           112,  1, 1),
  (117, 1, 3101005, '3.1.01.005', 'MATERIAL DESCONTINUADO',             112,  0, 0),
  (118, 1, 3101006, '3.1.01.006', 'SERVICOS DE TERCEIROS',              112,  1, 1),
  (120, 1, 2,       '2',          'PASSIVO',                            null, 0, 1),
  (121, 1, 21,      '2.1',        'PASSIVO CIRCULANTE',                 120,  0, 1),
  (122, 1, 2101001, '2.1.01.001', 'FORNECEDORES',                       121,  0, 1),
  (301, 3, 3,       '3',          'DESPESAS',                           null, 0, 1),
  (302, 3, 3201001, '3.2.01.001', 'INSUMOS AGRICOLAS',                  301,  1, 1),
  (303, 3, 1105001, '1.1.05.001', 'ESTOQUE DE INSUMOS',                 null, 0, 1),
  (401, 4, 3101001, '3.1.01.001', 'MATERIAL DE MANUTENCAO',             null, 0, 1),
  (501, 5, 3301001, '3.3.01.001', 'DESPESAS DE FROTA',                  null, 1, 1),
  (502, 5, 2101001, '2.1.01.001', 'FORNECEDORES',                       null, 0, 1);

-- Apportionment: 3101001 accepts one cost object (the screens fill it in), 3101002 and
-- 3101006 several, 3101004 demands one but lists none.
insert into "ZAVIK_FIS"."CONTA_CONTABIL_OBJETO_CUSTO" ("CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO", "PERCENTUAL") values
  (113, 1001, 100),
  (114, 1001, 40), (114, 1002, 30), (114, 1003, 30),
  (118, 1001, 50), (118, 1002, 50),
  (302, 3001, 100),
  (501, 5001, 100);

-- Under the unified chart a commitment code is an account number.
insert into "ZAVIK_GER"."EMPENHO" ("CODIGO_EMPENHO", "DESCRICAO", "ATIVO", "TIPO_EMPENHO_FINANCEIRO") values
  (1105001, 'ESTOQUE DE MATERIAIS DE MANUTENCAO', 1, 1),
  (1105002, 'ESTOQUE DE MATERIAL DE ESCRITORIO',  1, 1),
  (1105003, 'ESTOQUE DE MATERIA-PRIMA',           1, 1),
  (3101,    'MATERIAIS DE CONSUMO (SINTETICA)',   1, 1),
  (3101001, 'MATERIAL DE MANUTENCAO',             1, 1),
  (3101002, 'MATERIAL DE ESCRITORIO',             1, 1),
  (3101003, 'FERRAMENTAS',                        1, 1),
  (3101004, 'EQUIPAMENTOS DE PROTECAO',           1, 1),
  (3101005, 'MATERIAL DESCONTINUADO',             0, 1),
  (3101006, 'SERVICOS DE TERCEIROS',              1, 1),
  (3201001, 'INSUMOS AGRICOLAS',                  1, 1),
  (3301001, 'DESPESAS DE FROTA',                  1, 1),
  (9000001, 'EMPENHO ORCAMENTARIO (NAO FINANCEIRO)', 1, 0);

insert into "ZAVIK_MAT"."UNIDADE_MEDIDA" ("CODIGO_UNIDADE_MEDIDA", "DESCRICAO") values
  ('UN', 'UNIDADE'), ('PC', 'PECA'), ('CX', 'CAIXA'), ('KG', 'QUILOGRAMA'), ('LT', 'LITRO'),
  ('M', 'METRO'), ('H', 'HORA'), ('PAR', 'PAR'), ('RL', 'ROLO');

insert into "ZAVIK_MAT"."IDENTIFICACAO" ("CODIGO_IDENTIFICACAO", "DESCRICAO", "CONFIRMA", "COMPRA") values
  (1, 'COMPRADO - APROVACAO AUTOMATICA', 0, 1),
  (2, 'COMPRADO - REQUER APROVACAO', 1, 1),
  (3, 'FABRICACAO PROPRIA', 0, 0);

insert into "ZAVIK_MAT"."FAMILIA" ("CODIGO_FAMILIA", "NOME") values
  (1, 'MATERIAIS DE MANUTENCAO'), (2, 'MATERIAL DE ESCRITORIO'), (3, 'MATERIA-PRIMA'),
  (4, 'SERVICOS'), (5, 'PRODUTOS ACABADOS');

insert into "ZAVIK_MAT"."GRUPO" ("CODIGO_FAMILIA", "CODIGO_GRUPO", "NOME", "ATIVO", "CONTA_CONTABIL", "CODIGO_EMPENHO") values
  (1, 1, 'ROLAMENTOS',             1, 1105001, 3101001),
  (1, 2, 'CORREIAS E FIXADORES',   1, 1105001, 3101001),
  (1, 3, 'LUBRIFICANTES',          0, 1105001, 3101001),
  (1, 4, 'FERRAMENTAS E EPI',      1, 1105001, 3101003),
  (2, 1, 'PAPELARIA',              1, 1105002, 3101002),
  (2, 2, 'INFORMATICA',            1, 1105002, 3101002),
  (3, 1, 'ACO E METAIS',           1, 1105003, null),
  (4, 1, 'SERVICOS DE MANUTENCAO', 1, null,    3101006),
  (5, 1, 'PECAS USINADAS',         1, null,    null);

-- DEMO may request every group but INFORMATICA; the plain requester only a few.
insert into "ZAVIK_MAT"."GRUPO_USUARIO" ("CODIGO_FAMILIA", "CODIGO_GRUPO", "USUARIO", "SOLICITA_COMPRA")
select g."CODIGO_FAMILIA", g."CODIGO_GRUPO", u.usuario,
       case when (g."CODIGO_FAMILIA", g."CODIGO_GRUPO") = (2, 2) then 0 else 1 end
  from "ZAVIK_MAT"."GRUPO" g
 cross join (values ('DEMO'), ('DEMO_SEM_INCLUSAO'), ('DEMO_SEM_EXCLUSAO'), ('DEMO_SEM_ALTERACAO')) u(usuario);
insert into "ZAVIK_MAT"."GRUPO_USUARIO" ("CODIGO_FAMILIA", "CODIGO_GRUPO", "USUARIO", "SOLICITA_COMPRA") values
  (1, 1, 'DEMO_SOLICITANTE', 1), (1, 2, 'DEMO_SOLICITANTE', 1), (2, 1, 'DEMO_SOLICITANTE', 1),
  (1, 4, 'DEMO_SOLICITANTE', 0);

insert into "ZAVIK_MAT"."GRUPO_CONTA_CONTABIL" ("CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPRESA", "CONTA_ESTOQUE", "CONTA_CONSUMO") values
  (1, 1, 1, 104, 113), (1, 2, 1, 104, 113), (1, 3, 1, 104, 113), (1, 4, 1, 104, 115),
  (2, 1, 1, 105, 114), (2, 2, 1, 105, 114), (3, 1, 1, 106, null),
  (1, 1, 3, 303, 302), (2, 1, 3, 303, 302);

insert into "ZAVIK_MAT"."GRUPO_OBJETO_EMPENHO" ("CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO") values
  (1, 1, 3101001, 1001),
  (1, 4, 3101003, null),
  (1, 4, 3101004, 1006),
  (2, 1, 3101002, 1003),
  (4, 1, 3101006, 1001);

insert into "ZAVIK_MAT"."ALMOXARIFADO" ("CODIGO_ALMOXARIFADO", "CODIGO_EMPRESA", "NOME", "CODIGO_OBJETO_CUSTO", "ATIVO") values
  (101, 1, 'ALMOXARIFADO CENTRAL',         1001, 1),
  (102, 1, 'ALMOXARIFADO DE MANUTENCAO',   null, 1),
  (103, 1, 'ALMOXARIFADO DE ESCRITORIO',   1003, 1),
  (104, 1, 'ALMOXARIFADO DESATIVADO',      null, 0),
  (201, 2, 'ALMOXARIFADO CAMPINAS',        2001, 1),
  (301, 3, 'DEPOSITO DE INSUMOS',          3001, 1),
  (401, 4, 'ALMOXARIFADO PARTICIPACOES',   4001, 1),
  (501, 5, 'CENTRO DE DISTRIBUICAO',       5001, 1);

insert into "ZAVIK_MAT"."ALMOXARIFADO_USUARIO" ("CODIGO_ALMOXARIFADO", "USUARIO") values
  (101, 'DEMO_SOLICITANTE'), (103, 'DEMO_SOLICITANTE');

insert into "ZAVIK_MAT"."ENDERECO_ALMOXARIFADO" ("ID_ENDERECO_ALMOXARIFADO", "CODIGO_ALMOXARIFADO", "DESCRICAO") values
  (1, 101, 'RUA A - PRATELEIRA 01'), (2, 101, 'RUA A - PRATELEIRA 02'), (3, 101, 'RUA B - PALETE 05'),
  (4, 103, 'ARMARIO 01'), (5, 201, 'RUA 1 - PRATELEIRA 03');

-- Each material shows one branch of the request checks; the README lists them.
insert into "ZAVIK_MAT"."MATERIAL"
  ("CODIGO_MATERIAL", "NOME", "CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_IDENTIFICACAO",
   "CODIGO_ALMOXARIFADO", "APLICACAO_DIRETA", "TIPO_MATERIAL", "SITUACAO", "DATA_VISTO", "LEAD_TIME",
   "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "XYZ") values
  (10001, 'ROLAMENTO RIGIDO DE ESFERAS 6205-2RS',        1, 1, 'PC',  2, 101, 0, 'M', 'A', current_date - 400, 15, 10,  80,  'X'),
  (10002, 'ROLAMENTO RIGIDO DE ESFERAS 6308-ZZ',         1, 1, 'PC',  1, 101, 0, 'M', 'A', current_date - 400, 0,  4,   30,  'Y'),
  (10003, 'CORREIA EM V A-42',                           1, 2, 'PC',  1, 101, 0, 'M', 'A', current_date - 400, null, 5, 40, 'Y'),
  (10004, 'OLEO LUBRIFICANTE ISO VG 68',                 1, 3, 'LT',  1, 102, 0, 'M', 'A', current_date - 400, null, 20, 200, 'Z'),
  (10005, 'ROLAMENTO 6310-2Z (BLOQUEADO NO HISTORICO)',  1, 1, 'PC',  1, 101, 0, 'M', 'A', current_date - 400, null, 2, 10, 'Z'),
  (10006, 'ROLAMENTO 6312-2Z (DESBLOQUEADO NO HISTORICO)', 1, 1, 'PC', 1, 101, 0, 'M', 'B', current_date - 400, null, 2, 10, 'Z'),
  (10007, 'CORREIA DENTADA HTD 8M (SITUACAO BLOQUEADA)', 1, 2, 'PC',  1, 101, 0, 'M', 'B', current_date - 400, null, 1, 5, 'Z'),
  (10008, 'EIXO USINADO 25MM',                           5, 1, 'PC',  3, 101, 0, 'P', 'A', current_date - 400, null, null, null, null),
  (10009, 'SERVICO DE TORNEARIA',                        4, 1, 'H',   1, 101, 1, 'S', 'A', current_date - 400, null, null, null, null),
  (10010, 'PAPEL SULFITE A4 75G',                        2, 1, 'CX',  1, 103, 0, 'M', 'A', current_date - 400, 5,  20,  100, 'Y'),
  (10011, 'CANETA ESFEROGRAFICA AZUL',                   2, 1, 'CX',  2, 103, 0, 'M', 'A', current_date - 400, 5,  5,   30,  'Z'),
  (10012, 'MOUSE OPTICO USB',                            2, 2, 'UN',  1, 103, 0, 'M', 'A', current_date - 400, 10, 2,   10,  'Z'),
  (10013, 'CHAPA DE ACO SAE 1020 3MM',                   3, 1, 'KG',  1, 101, 1, 'M', 'A', current_date - 400, 20, 500, 3000, 'X'),
  (10014, 'PARAFUSO SEXTAVADO M10X50 (SEM UNIDADE PADRAO)', 1, 2, 'PC', 1, 101, 0, 'M', 'A', current_date - 400, null, 100, 1000, 'Z'),
  (10015, 'GRAXA DE LITIO EP2 (NAO LIBERADA)',           1, 2, 'KG',  1, 101, 0, 'M', 'A', null,               null, 5, 50, 'Z'),
  (10016, 'BROCA HSS 10MM (FABRICACAO PROPRIA)',         1, 4, 'PC',  3, 101, 0, 'M', 'A', current_date - 400, null, 5, 20, 'Y'),
  (10017, 'LUVA DE VAQUETA',                             1, 4, 'PAR', 1, 101, 0, 'M', 'A', current_date - 400, 30, 20,  120, 'Y'),
  (10018, 'DISCO DE CORTE 7 POL',                        1, 4, 'PC',  2, 101, 0, 'M', 'A', current_date - 400, 7,  30,  150, 'X');

insert into "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL"
  ("ID_HISTORICO_BLOQUEIO_MATERIAL", "CODIGO_MATERIAL", "TIPO", "DATA", "USUARIO", "MOTIVO") values
  (1, 10002, 'D', current_date - 200 + time '10:00', 'DEMO', 'CADASTRO REVISADO'),
  (2, 10005, 'D', current_date - 90 + time '10:00',  'DEMO', 'LIBERADO PARA USO'),
  (3, 10005, 'B', current_date - 10 + time '15:00',  'DEMO', 'FORNECEDOR DESQUALIFICADO'),
  (4, 10006, 'B', current_date - 60 + time '09:00',  'DEMO', 'AGUARDANDO HOMOLOGACAO'),
  (5, 10006, 'D', current_date - 5 + time '11:00',   'DEMO', 'HOMOLOGADO');
select setval('"ZAVIK_MAT"."SQ_HISTORICO_BLOQUEIO_MATERIAL"', 5);

-- Every material but 10014 has a default unit.
insert into "ZAVIK_MAT"."CONVERSAO_UNIDADE" ("CODIGO_MATERIAL", "UNIDADE_MEDIDA_CONVERSAO", "FATOR_CONVERSAO", "UNIDADE_DEFAULT")
select m."CODIGO_MATERIAL", m."CODIGO_UNIDADE_MEDIDA", 1, 1
  from "ZAVIK_MAT"."MATERIAL" m where m."CODIGO_MATERIAL" <> 10014;
insert into "ZAVIK_MAT"."CONVERSAO_UNIDADE" ("CODIGO_MATERIAL", "UNIDADE_MEDIDA_CONVERSAO", "FATOR_CONVERSAO", "UNIDADE_DEFAULT") values
  (10010, 'UN', 0.002, 0), (10014, 'CX', 50, 0), (10014, 'PC', 1, 0);

insert into "ZAVIK_MAT"."ESTOQUE" ("CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "ID_ENDERECO_ALMOXARIFADO", "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "ATIVO") values
  (10001, 101, 1, 12, 90, 1), (10002, 101, 1, null, null, 1), (10003, 101, 2, 6, 45, 1),
  (10005, 101, 1, null, null, 1), (10006, 101, 1, null, null, 1), (10007, 101, 2, null, null, 1),
  (10008, 101, null, null, null, 1), (10009, 101, null, null, null, 1), (10013, 101, 3, 800, 4000, 1),
  (10014, 101, 2, null, null, 1), (10015, 101, 2, null, null, 1), (10016, 101, 3, null, null, 1),
  (10017, 101, 3, null, null, 1), (10018, 101, 3, 40, 160, 1),
  (10001, 102, null, 4, 20, 1), (10003, 102, null, null, null, 1), (10004, 102, null, null, null, 1),
  (10018, 102, null, 10, 40, 0),
  (10010, 103, 4, null, null, 1), (10011, 103, 4, null, null, 1), (10012, 103, 4, null, null, 1),
  (10001, 201, 5, 5, 40, 1), (10002, 201, 5, null, null, 1), (10003, 201, 5, null, null, 1),
  (10010, 201, null, null, null, 1), (10013, 201, null, null, null, 1),
  (10001, 301, null, null, null, 1), (10010, 301, null, null, null, 1),
  (10001, 401, null, null, null, 1),
  (10002, 501, null, null, null, 1), (10010, 501, null, null, null, 1);

-- Approval workflow on for companies 1 and 2, off for 3 and 4; company 5 has no row.
insert into "ZAVIK_MAT"."PARAMETRO_MATERIAIS" ("CODIGO_EMPRESA", "ATIVAR_ALCADAS_COMPRAS") values
  (1, 1), (2, 1), (3, 0), (4, 0);

insert into "ZAVIK_GER"."ALCADA_WF" ("ID_ALCADA_WF", "CODIGO_EMPRESA", "DESCRICAO") values
  (1, 1, 'ALCADA DE COMPRAS - METALURGICA'),
  (2, 2, 'ALCADA DE COMPRAS - FILIAL CAMPINAS');

-- By cost object: 1001 and 1002 agree; 1003 has other levels; 1004 the same levels but
-- other value ranges; 1005 and 1006 have no rule.
insert into "ZAVIK_GER"."ALCADA_WF_CUSTO"
  ("ID_ALCADA_WF_CUSTO", "ID_ALCADA_WF", "CODIGO_OBJETO_CUSTO", "ALCADA_VALOR", "NIVEL_1", "NIVEL_2", "NIVEL_3", "NIVEL_4") values
  (1, 1, 1001, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (2, 1, 1002, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (3, 1, 1003, 0, 'GERENTE', 'DIRETOR', null, null),
  (4, 1, 1004, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (5, 1, 1001, 1, null, null, null, null),
  (6, 1, 1002, 1, null, null, null, null),
  (7, 1, 1004, 1, null, null, null, null),
  (8, 2, 2001, 0, 'SUPERVISOR', 'GERENTE', null, null);
insert into "ZAVIK_GER"."ALCADA_WF_CUSTO_VALOR"
  ("ID_ALCADA_WF_CUSTO_VALOR", "ID_ALCADA_WF_CUSTO", "ALCADA_VALOR", "NIVEL_1", "NIVEL_2", "NIVEL_3", "NIVEL_4") values
  (1, 5, 1000,         'SUPERVISOR', null, null, null),
  (2, 5, 10000,        'SUPERVISOR', 'GERENTE', null, null),
  (3, 5, 999999999.99, 'SUPERVISOR', 'GERENTE', 'DIRETOR', null),
  (4, 6, 1000,         'SUPERVISOR', null, null, null),
  (5, 6, 10000,        'SUPERVISOR', 'GERENTE', null, null),
  (6, 6, 999999999.99, 'SUPERVISOR', 'GERENTE', 'DIRETOR', null),
  (7, 7, 5000,         'SUPERVISOR', null, null, null),
  (8, 7, 999999999.99, 'GERENTE', 'DIRETOR', null, null);

-- By family and group: ROLAMENTOS, CORREIAS, LUBRIFICANTES and FERRAMENTAS agree;
-- PAPELARIA has other levels; ACO the same levels but other value ranges; SERVICOS and
-- PRODUTOS ACABADOS have no rule.
insert into "ZAVIK_GER"."ALCADA_WF_GRUPO"
  ("ID_ALCADA_WF_GRUPO", "ID_ALCADA_WF", "CODIGO_FAMILIA", "CODIGO_GRUPO", "ALCADA_VALOR", "NIVEL_1", "NIVEL_2", "NIVEL_3", "NIVEL_4") values
  (1,  1, 1, 1, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (2,  1, 1, 2, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (3,  1, 1, 3, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (4,  1, 1, 4, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (5,  1, 2, 1, 0, 'SUPERVISOR', null, null, null),
  (6,  1, 2, 2, 0, 'SUPERVISOR', null, null, null),
  (7,  1, 3, 1, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (8,  1, 1, 1, 1, null, null, null, null),
  (9,  1, 1, 2, 1, null, null, null, null),
  (10, 1, 1, 3, 1, null, null, null, null),
  (11, 1, 1, 4, 1, null, null, null, null),
  (12, 1, 3, 1, 1, null, null, null, null),
  (13, 2, 1, 1, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (14, 2, 1, 2, 0, 'SUPERVISOR', 'GERENTE', null, null),
  (15, 2, 2, 1, 0, 'SUPERVISOR', null, null, null);
insert into "ZAVIK_GER"."ALCADA_WF_GRUPO_VALOR"
  ("ID_ALCADA_WF_GRUPO_VALOR", "ID_ALCADA_WF_GRUPO", "ALCADA_VALOR", "NIVEL_1", "NIVEL_2", "NIVEL_3", "NIVEL_4")
select row_number() over (order by g.id, v.limite), g.id, v.limite, v.n1, v.n2, null, null
  from (values (8), (9), (10), (11)) g(id)
 cross join (values (2000::numeric, 'SUPERVISOR', null), (999999999.99, 'SUPERVISOR', 'GERENTE')) v(limite, n1, n2);
insert into "ZAVIK_GER"."ALCADA_WF_GRUPO_VALOR"
  ("ID_ALCADA_WF_GRUPO_VALOR", "ID_ALCADA_WF_GRUPO", "ALCADA_VALOR", "NIVEL_1", "NIVEL_2", "NIVEL_3", "NIVEL_4") values
  (101, 12, 50000,        'SUPERVISOR', 'GERENTE', null, null),
  (102, 12, 999999999.99, 'GERENTE', 'DIRETOR', null, null);
