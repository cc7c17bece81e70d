-- Demo: companies, configuration, users and their rights. Roles are cluster-wide, so they
-- are created once; their rights live in each database. DEMO_SEM_CADASTRO logs in but is
-- not a registered user: it is refused everything.

do $$
declare
  v_papel text;
begin
  foreach v_papel in array array['DEMO', 'DEMO_SEM_INCLUSAO', 'DEMO_SEM_EXCLUSAO',
                                 'DEMO_SEM_ALTERACAO', 'DEMO_SOLICITANTE', 'DEMO_SEM_CADASTRO'] loop
    if not exists (select 1 from pg_roles where rolname = v_papel) then
      execute format('create role %I login inherit', v_papel);
    end if;
    if not pg_has_role(v_papel, 'ZAVIK_USER', 'member') then
      execute format('grant %I to %I', 'ZAVIK_USER', v_papel);
    end if;
  end loop;
end $$;

update "ZAVIK"."CONFIG_ZAVIK"
   set "UTILIZA_BAIXA_SOLICIT_COMPRA" = 1,
       "PLANO_CONTAS_UNIFICADO" = 1,
       "UTILIZA_REPLICACAO_DADOS" = 0,
       "DATA_SOLICITACAO_COMPRA" = 1,
       "UTILIZA_LEAD_TIME" = 1,
       "UTILIZA_GRUPO_CONTAS" = 0;

insert into "ZAVIK_FIS"."EMPRESA" ("CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CNPJ", "CIDADE", "UF", "LOGOTIPO") values
  (1, 'METALURGICA ZAVIK S.A.', 'ZAVIK METAIS', '12.345.678/0001-90', 'SAO PAULO', 'SP',
   decode('89504e470d0a1a0a0000000d494844520000006000000020080200000062a2ea030000008c4944415478daedd95109c0300c84e14ad8c374545a954cec1c6c0e02bb84c22e7f39051f6d0ed271cc45820c080002681bd053740002082080360d69639a02207b9d1450071d1da8898e08d4474701d274eeebfc517420f9eeb400cabc2c7fa0e4dc3107ca4f6567a092ceb2056ad5e89f6b1e9d08089d08089d08081d1666000104101f870001041099eb05cc25bca606c5c9870000000049454e44ae426082', 'hex')),
  (2, 'ZAVIK FILIAL CAMPINAS LTDA', 'ZAVIK CAMPINAS', '12.345.678/0002-71', 'CAMPINAS', 'SP', null),
  (3, 'ZAVIK AGROINDUSTRIAL LTDA', 'ZAVIK AGRO', '23.456.789/0001-01', 'RIO VERDE', 'GO', null),
  (4, 'ZAVIK PARTICIPACOES S.A.', 'ZAVIK HOLDING', '34.567.890/0001-12', 'SAO PAULO', 'SP', null),
  (5, 'ZAVIK LOGISTICA LTDA', 'ZAVIK LOG', '45.678.901/0001-23', 'JUNDIAI', 'SP', null);

insert into "ZAVIK_FIS"."FILIAL" ("CODIGO_EMPRESA", "CODIGO_EMPRESA_FILIAL") values (1, 2);

insert into "ZAVIK"."USUARIO" ("USUARIO", "NOME", "CODIGO_EMPRESA_PADRAO", "NO_INSERT", "NO_UPDATE", "NO_DELETE") values
  ('DEMO',               'ANA PAULA SOUZA (demonstração)',  1, 0, 0, 0),
  ('DEMO_SEM_INCLUSAO',  'USUARIO SEM INCLUSAO',             1, 1, 0, 0),
  ('DEMO_SEM_EXCLUSAO',  'CARLA MENDES (sem exclusão)',      1, 0, 0, 1),
  ('DEMO_SEM_ALTERACAO', 'DANIEL ROCHA (sem alteração)',     1, 0, 1, 0),
  ('DEMO_SOLICITANTE',   'BRUNO CARVALHO (solicitante)',     1, 0, 0, 0);

-- DEMO sees every company but 4; the others see fewer.
insert into "ZAVIK"."USUARIO_EMPRESA" ("USUARIO", "CODIGO_EMPRESA") values
  ('DEMO', 1), ('DEMO', 2), ('DEMO', 3), ('DEMO', 5),
  ('DEMO_SEM_INCLUSAO', 1), ('DEMO_SEM_INCLUSAO', 2),
  ('DEMO_SEM_EXCLUSAO', 1), ('DEMO_SEM_EXCLUSAO', 2),
  ('DEMO_SEM_ALTERACAO', 1),
  ('DEMO_SOLICITANTE', 1);

insert into "ZAVIK_GER"."OBJETO_CUSTO" ("CODIGO_OBJETO_CUSTO", "DESCRICAO", "CODIGO_EMPRESA", "ATIVO") values
  (1001, 'MANUTENCAO INDUSTRIAL', 1, 1),
  (1002, 'PRODUCAO - USINAGEM', 1, 1),
  (1003, 'ADMINISTRATIVO', 1, 1),
  (1004, 'LOGISTICA INTERNA', 1, 1),
  (1005, 'PROJETO AMPLIACAO (ENCERRADO)', 1, 0),
  (1006, 'QUALIDADE', 1, 1),
  (2001, 'FILIAL CAMPINAS - PRODUCAO', 2, 1),
  (3001, 'AGRO - LAVOURA', 3, 1),
  (4001, 'PARTICIPACOES - ADMINISTRATIVO', 4, 1),
  (5001, 'LOGISTICA - FROTA', 5, 1);

insert into "ZAVIK_RH"."FUNCIONARIO"
  ("CODIGO_FUNCIONARIO", "NOME", "USERNAME", "CODIGO_EMPRESA", "CODIGO_OBJETO_CUSTO", "ALTERAR_EMPENHO_SOLICIT_COMPRA", "ATIVO") values
  (1, 'ANA PAULA SOUZA',  'DEMO',               1, 1002, 1, 1),
  (2, 'BRUNO CARVALHO',   'DEMO_SOLICITANTE',   1, 1001, 0, 1),
  (3, 'CARLA MENDES',     'DEMO_SEM_EXCLUSAO',  1, null, 1, 1),
  (4, 'DANIEL ROCHA',     'DEMO_SEM_ALTERACAO', 1, 1003, 0, 1),
  (5, 'EDUARDO NUNES',    null,                 1, 1001, 0, 1),
  (6, 'FERNANDA ALVES',   null,                 2, 2001, 0, 1),
  (7, 'GUSTAVO PEREIRA',  null,                 3, 3001, 0, 1),
  (8, 'HELENA COSTA',     null,                 5, 5001, 0, 1),
  (9, 'IGOR BATISTA',     null,                 1, 1001, 0, 0),
  (10, 'JULIANA RAMOS',   null,                 4, 4001, 0, 1);

-- Cost objects an employee may charge besides his own.
insert into "ZAVIK_GER"."OBJETO_CUSTO_FUNCIONARIO" ("CODIGO_FUNCIONARIO", "CODIGO_OBJETO_CUSTO") values
  (1, 1001), (1, 1003), (1, 1004), (1, 1006), (2, 1006), (4, 1001);

insert into "ZAVIK_MAN"."ORDEM_SERVICO"
  ("SEQUENCIAL_ORDEM_SERVICO", "CODIGO_EMPRESA", "DATA_ABERTURA", "DESCRICAO_ORDEM_SERVICO", "CODIGO_FUNCIONARIO",
   "DATA_PRE_ENCERRAMENTO", "DATA_ENCERRAMENTO") values
  (501, 1, current_date - 10 + time '08:00', 'REFORMA DO TORNO CNC 04', 1, null, null),
  (502, 1, current_date - 3 + time '07:30', 'TROCA DE ROLAMENTOS DA PRENSA 02', 5, null, null),
  (503, 1, current_date - 20 + time '10:00', 'PINTURA DO GALPAO 2', 5, current_date - 1 + time '17:00', null),
  (504, 1, current_date - 45 + time '09:00', 'MANUTENCAO DO COMPRESSOR', 5, current_date - 30 + time '16:00', current_date - 29 + time '11:00'),
  (505, 2, current_date - 6 + time '13:00', 'FILIAL - REVISAO DA EMPILHADEIRA', 6, null, null);
