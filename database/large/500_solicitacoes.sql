-- Volume for performance work: :n purchase requests over the last three years in the five
-- demo companies, 70% of them in batches of 1 to 30 lines (most batches small), the rest
-- loose requests of the standard and console screens. Older requests are mostly bought or
-- written off, recent ones mostly awaiting approval or approved. Runs on the demo data
-- (zavik-db create NAME --large N). The seed keeps the volume the same on every run.

select setseed(0.4242);

-- Where requests can come from: each active warehouse with its company, its cost
-- object, the materials that can be requested there and the company's employees.
create temp table gv_almoxarifado as
select row_number() over (partition by a."CODIGO_EMPRESA" order by a."CODIGO_ALMOXARIFADO") as ordem,
       count(*) over (partition by a."CODIGO_EMPRESA") as quantos,
       a."CODIGO_ALMOXARIFADO" as almoxarifado, a."CODIGO_EMPRESA" as empresa,
       a."CODIGO_OBJETO_CUSTO" as objeto_custo,
       array(select e."CODIGO_MATERIAL" from "ZAVIK_MAT"."ESTOQUE" e
               join "ZAVIK_MAT"."MATERIAL" m on m."CODIGO_MATERIAL" = e."CODIGO_MATERIAL"
               join "ZAVIK_MAT"."IDENTIFICACAO" i on i."CODIGO_IDENTIFICACAO" = m."CODIGO_IDENTIFICACAO"
               join "ZAVIK_MAT"."GRUPO" g on g."CODIGO_FAMILIA" = m."CODIGO_FAMILIA" and g."CODIGO_GRUPO" = m."CODIGO_GRUPO"
              where e."CODIGO_ALMOXARIFADO" = a."CODIGO_ALMOXARIFADO" and e."ATIVO" = 1 and g."ATIVO" = 1
                and m."TIPO_MATERIAL" <> 'P' and m."SITUACAO" = 'A' and m."DATA_VISTO" is not null
                and i."COMPRA" = 1
                and exists (select 1 from "ZAVIK_MAT"."CONVERSAO_UNIDADE" c
                             where c."CODIGO_MATERIAL" = m."CODIGO_MATERIAL" and c."UNIDADE_DEFAULT" = 1)
              order by e."CODIGO_MATERIAL") as materiais,
       array(select f."CODIGO_FUNCIONARIO" from "ZAVIK_RH"."FUNCIONARIO" f
              where f."CODIGO_EMPRESA" = a."CODIGO_EMPRESA" and f."ATIVO" = 1
              order by f."CODIGO_FUNCIONARIO") as funcionarios
  from "ZAVIK_MAT"."ALMOXARIFADO" a
 where a."ATIVO" = 1;
delete from gv_almoxarifado where cardinality(materiais) = 0 or cardinality(funcionarios) = 0;

-- Share of the volume per company.
create temp table gv_empresa as
select empresa, coalesce(lag(ate) over (order by empresa), 0) as de, ate
  from (select empresa, sum(peso) over (order by empresa) as ate
          from (values (1, 0.40), (2, 0.20), (3, 0.15), (4, 0.10), (5, 0.15)) p(empresa, peso)
         where exists (select 1 from gv_almoxarifado a where a.empresa = p.empresa)) t;
update gv_empresa set ate = 1 where ate = (select max(ate) from gv_empresa);

-- Batches: random sizes 1..30 (squared, so small batches are common), cut where their
-- lines reach 70% of the volume.
create temp table gv_lote as
with alvo as (select round(:n * 0.7)::int as linhas),
candidatos as (
  select g as seq,
         1 + floor(30 * power(random(), 2))::int as tamanho,
         random() as r_empresa, random() as r_almoxarifado, random() as r_funcionario, random() as r_tipo,
         floor(random() * 1095)::int as dias
    from alvo, generate_series(1, alvo.linhas / 5 + 10) g
   where alvo.linhas > 0),
acumulado as (
  select c.*, sum(c.tamanho) over (order by c.seq) as ate from candidatos c)
select c.seq, c.tamanho - greatest(0, c.ate - alvo.linhas)::int as tamanho,
       (select coalesce(max("ID_SOLICITACAO_LOTE"), 0) from "ZAVIK_MAT"."SOLICITACAO_LOTE") + c.seq as id_lote,
       c.dias, case when c.r_tipo < 0.12 then 2 else 1 end as tipo,
       c.r_empresa, c.r_almoxarifado, c.r_funcionario
  from acumulado c, alvo
 where c.ate - c.tamanho < alvo.linhas;

-- Every request to create: batch lines, then loose requests.
create temp table gv_solicitacao as
select l.id_lote, l.dias, l.tipo, 'L'::varchar as origem, l.r_empresa, l.r_almoxarifado, l.r_funcionario,
       random() as r_material, random() as r_quantidade, random() as r_situacao
  from gv_lote l cross join lateral generate_series(1, l.tamanho) g
union all
select null, floor(random() * 1095)::int, 1, case when random() < 0.7 then 'P' else 'C' end,
       random(), random(), random(), random(), random(), random()
  from generate_series(1, :n - (select coalesce(sum(tamanho), 0) from gv_lote));

insert into "ZAVIK_MAT"."SOLICITACAO_LOTE"
  ("ID_SOLICITACAO_LOTE", "CODIGO_EMPRESA", "DATA_SOLICITACAO", "DESCRICAO", "DATA_CRIACAO", "USUARIO_CRIACAO", "ORIGEM",
   "TIPO", "CODIGO_ALMOXARIFADO", "CODIGO_FUNCIONARIO", "PRIORIDADE", "DATA_FECHAMENTO", "USUARIO_FECHAMENTO")
select l.id_lote, a.empresa, current_date - l.dias,
       'LOTE ' || l.id_lote || ' - ' || case l.tipo when 1 then 'REPOSICAO DE ESTOQUE' else 'APLICACAO DIRETA' end,
       current_date - l.dias + time '08:00', 'DEMO', 'L', l.tipo, a.almoxarifado,
       a.funcionarios[1 + floor(l.r_funcionario * cardinality(a.funcionarios))::int],
       case when l.r_funcionario < 0.1 then 1 else 0 end,
       case when l.dias > 7 then current_date - l.dias + 1 + time '17:00' end,
       case when l.dias > 7 then 'DEMO' end
  from gv_lote l
  join gv_empresa e on l.r_empresa >= e.de and l.r_empresa < e.ate
  join gv_almoxarifado a on a.empresa = e.empresa and a.ordem = 1 + floor(l.r_almoxarifado * a.quantos)::int;

-- The situation follows the age: recent requests mostly await approval or are approved,
-- old ones were mostly bought (some written off).
with base as (select coalesce(max("NUMERO_SOLICITACAO"), 0) as numero from "ZAVIK_MAT"."SOLICITACAO_COMPRA"),
linhas as (
  select s.*, row_number() over () as n,
         a.almoxarifado, a.empresa, a.objeto_custo,
         a.materiais[1 + floor(s.r_material * cardinality(a.materiais))::int] as material,
         a.funcionarios[1 + floor(s.r_funcionario * cardinality(a.funcionarios))::int] as funcionario,
         case when s.dias <= 30 then
                case when s.r_situacao < 0.40 then 'P' when s.r_situacao < 0.70 then 'S'
                     when s.r_situacao < 0.75 then 'N' when s.r_situacao < 0.85 then 'E' else 'C' end
              else
                case when s.r_situacao < 0.03 then 'P' when s.r_situacao < 0.18 then 'S'
                     when s.r_situacao < 0.25 then 'N' when s.r_situacao < 0.30 then 'E'
                     when s.r_situacao < 0.90 then 'C' else 'B' end
         end as situacao
    from gv_solicitacao s
    join gv_empresa e on s.r_empresa >= e.de and s.r_empresa < e.ate
    join gv_almoxarifado a on a.empresa = e.empresa and a.ordem = 1 + floor(s.r_almoxarifado * a.quantos)::int)
insert into "ZAVIK_MAT"."SOLICITACAO_COMPRA"
  ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "ID_SOLICITACAO_LOTE", "CODIGO_EMPRESA", "DATA", "CODIGO_MATERIAL", "QUANTIDADE",
   "CODIGO_UNIDADE_MEDIDA", "PREVISAO_ENTREGA", "TIPO", "FORMA", "ORIGEM", "CODIGO_ALMOXARIFADO", "CODIGO_FUNCIONARIO",
   "PRIORIDADE", "CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_ORCAMENTO", "CODIGO_EMPENHO", "APROVADO", "DATA_APROVACAO",
   "AUTORIZANTE", "ANO_PROCESSO", "NUMERO_PROCESSO", "ORDEM_COMPRA", "DATA_BAIXA", "CODIGO_USUARIO")
select extract(year from current_date - l.dias), base.numero + l.n, l.id_lote, l.empresa,
       current_date - l.dias + make_interval(mins => 420 + floor(l.r_quantidade * 600)::int),
       l.material, 1 + floor(l.r_quantidade * l.r_quantidade * 50), m."CODIGO_UNIDADE_MEDIDA",
       current_date - l.dias + 10, l.tipo, 1, l.origem, l.almoxarifado, l.funcionario, 0,
       l.objeto_custo, l.objeto_custo, g."CONTA_CONTABIL",
       case l.situacao when 'P' then 'P' when 'N' then 'N' else 'S' end,
       case when l.situacao <> 'P' then current_date - l.dias + 1 + time '10:00' end,
       case when l.situacao = 'N' then 'GERENTE' when l.situacao <> 'P' then 'SUPERVISOR' end,
       case when l.situacao in ('E', 'C', 'B') then extract(year from current_date - l.dias) end,
       case when l.situacao in ('E', 'C', 'B') then 10000 + l.n end,
       case when l.situacao in ('C', 'B') then 10000 + l.n else 0 end,
       case when l.situacao = 'B' then current_date - l.dias + 20 + time '11:00' end,
       case when l.situacao = 'B' then 'DEMO' end
  from linhas l cross join base
  join "ZAVIK_MAT"."MATERIAL" m on m."CODIGO_MATERIAL" = l.material
  join "ZAVIK_MAT"."GRUPO" g on g."CODIGO_FAMILIA" = m."CODIGO_FAMILIA" and g."CODIGO_GRUPO" = m."CODIGO_GRUPO";

select setval('"ZAVIK_MAT"."SQ_SOLICITACAO_LOTE"',
              greatest((select max("ID_SOLICITACAO_LOTE") from "ZAVIK_MAT"."SOLICITACAO_LOTE"), 1)::bigint);
select setval('"ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA"',
              greatest((select max("NUMERO_SOLICITACAO") from "ZAVIK_MAT"."SOLICITACAO_COMPRA"), 1)::bigint);
