/*
 * Builds the SQL text of the batch list screen as lists of lines: the main list statement, the
 * company picker, the counters of one batch, the header propagation and the batch row's insert,
 * update and delete. The main statement is assembled from raw-string pieces that only make valid
 * SQL when joined in the order `mainTable` uses. Every piece goes through `lines`, which splits it
 * at newlines and drops the blank lines that the raw-string delimiters leave at its start and end.
 * Bind names such as `:utiliza_baixa`, `:codigo_empresa` and the period bounds recur across
 * pieces, so one set of parameters serves the whole union.
 */
#include "purchasing/solicitacao_compra_lote_sql.h"

#include <QString>

namespace zavik::purchasing::sql {

namespace {

// Turns a raw string into one entry per line. Each raw string opens and closes with a newline, so
// the split gives empty first and last entries; the loops remove them and keep blank lines in the
// middle. For example "\nselect x\nfrom y\n" splits to "", "select x", "from y", "" and comes back
// as "select x", "from y". Text that is only newlines gives an empty list.
QStringList lines(const char* text) {
  QStringList result = QString::fromUtf8(text).split(u'\n');
  while (!result.isEmpty() && result.constLast().isEmpty()) result.removeLast();
  while (!result.isEmpty() && result.constFirst().isEmpty()) result.removeFirst();
  return result;
}

// Loose requests: entered through the standard or the console screens, in no batch.
constexpr const char* kAvulsas = R"SQL(
select /*prg# 2073*/ null id_solicitacao_lote,
       s.codigo_empresa,
       s.id_solicitacao_compra chave_solicitacao,
       s.ano_solicitacao,
       s.numero_solicitacao,
       s.data data_solicitacao,
       null descricao,
       s.origem,
       case when s.origem = 'P' then 'Padrão' else 'Console' end desc_origem,
       s.tipo,
       case when s.tipo = 1 then 'Estoque'
            when s.tipo = 2 then 'Aplicação Direta'
       end desc_tipo,
       s.codigo_material||'-'||s.material materiais,
       null data_fechamento,
       null usuario_fechamento,
       s.data_aprovacao,
       s.autorizante usuario_aprovacao,
       null data_criacao,
       null usuario_criacao,
       s.ordem_compra,
       nvl(s.aprovado,'I') aprovado,
       s.data_baixa,
       s.numero_processo,
       e.razao_social,
       s.codigo_almoxarifado,
       a.nome descricao_almoxarifado,
       s.codigo_funcionario,
       f.nome nome_funcionario,
       s.sequencial_ordem_servico,
       s.uso_interno,
       1 quantidade_solicitacao,
       case when (s.aprovado = 'P') and (s.data_aprovacao is null) then 1 else 0 end aguardando_aprovacao,
       case when (s.aprovado = 'S') and (s.numero_processo is null or s.numero_processo = 0) and (s.data_aprovacao is not null) then 1 else 0 end aprovadas,
       case when (s.aprovado = 'N')   and (s.data_baixa is null) then 1 else 0 end reprovadas,
       case when (s.numero_processo is not null and s.numero_processo <> 0) and (s.ordem_compra = 0) then 1 else 0 end em_compras,
       case when (s.ordem_compra > 0) then 1 else 0 end compradas,
       case when ((:utiliza_baixa = 1) AND (s.data_baixa IS NOT NULL)) then 1 else 0 end baixadas,
       e.codigo_empresa || ' - ' || e.razao_social descricao_empresa,
       s.prioridade,
       s.id_solicitacao_compra,
       null situacao_fechamento
  from zavik_mat.v_solicitacao_compra_usuario s,
       zavik_fis.empresa e,
       zavik_mat.almoxarifado a,
       zavik_rh.funcionario f
 where s.codigo_funcionario = f.codigo_funcionario (+)
   and s.codigo_almoxarifado = a.codigo_almoxarifado (+)
   and s.codigo_empresa  = e.codigo_empresa (+)
   and s.codigo_empresa = decode(:codigo_empresa,0,s.codigo_empresa,:codigo_empresa)
   and s.data BETWEEN :data_inicial and :data_final + 0.99999
   and s.id_solicitacao_lote is null
   and s.origem in ('C','P')
   and ((:aguardando = 'S' and s.aprovado = 'P' and s.data_aprovacao is null)
     or (:aprovada = 'S' and s.aprovado = 'S' and (s.numero_processo is null or s.numero_processo = 0) and s.data_aprovacao is not null)
     or (:nao_aprovada = 'S' and s.aprovado = 'N' and s.data_baixa is null)
     or (:em_compra = 'S' and (s.numero_processo is not null and s.numero_processo <> 0) and s.ordem_compra = 0)
     or (:comprada = 'S' and s.ordem_compra > 0))
)SQL";

// Batches, with their counters from the summary sc.
constexpr const char* kLotes = R"SQL(
union
select sl.id_solicitacao_lote,
       sl.codigo_empresa,
       sl.id_solicitacao_lote chave_solicitacao,
       EXTRACT(YEAR FROM sl.data_solicitacao) ano_solicitacao,
       sl.id_solicitacao_lote numero_solicitacao,
       sl.data_solicitacao,
       sl.descricao,
       sl.origem,
       'Lote' desc_origem,
       sl.tipo,
       case when sl.tipo = 1 then 'Estoque'
            when sl.tipo = 2 then 'Aplicação Direta'
       end desc_tipo,
       (select replace(cast(wm_concat(m.codigo_material||'-'||m.nome||';'||chr(13)) AS VARCHAR2(2000)),',','')
          from zavik_mat.solicitacao_compra s , zavik_mat.material m
         where s.id_solicitacao_lote = sl.id_solicitacao_lote
           and s.codigo_material = m.codigo_material
         group by s.id_solicitacao_lote) materiais,
       sl.data_fechamento,
       sl.usuario_fechamento,
       sc.data_aprovacao,
       sc.usuario_aprovacao,
       sl.data_criacao,
       sl.usuario_criacao,
       sc.ordem_compra,
       nvl(sc.aprovado,'I') aprovado,
       sc.data_baixa,
       sc.numero_processo,
       e.razao_social,
       sl.codigo_almoxarifado,
       a.nome descricao_almoxarifado,
       sl.codigo_funcionario,
       f.nome nome_funcionario,
       sl.sequencial_ordem_servico,
       sl.uso_interno,
       nvl(sc.quantidade_solicitacao, 0) quantidade_solicitacao,
       nvl(sc.aguardando_aprovacao, 0) aguardando_aprovacao,
       nvl(sc.aprovadas, 0) aprovadas,
       nvl(sc.reprovadas, 0) reprovadas,
       nvl(sc.em_compras, 0) em_compras,
       nvl(sc.compradas, 0) compradas,
       nvl(sc.baixadas, 0) baixadas,
       e.codigo_empresa || ' - ' || e.razao_social descricao_empresa,
       sl.prioridade,
       null id_solicitacao_compra,
       case when sl.usuario_fechamento is not null and sl.data_fechamento is not null then 'FECHADA' else 'ABERTA' end situacao_fechamento
  from zavik_mat.solicitacao_lote sl,
       zavik_fis.empresa e,
       zavik_mat.almoxarifado a,
       zavik_rh.funcionario f,
)SQL";

// The batch summary as first written: every request of every batch numbered and summed
// over its batch, one row kept per batch. Which request gives the batch its state is the
// first by key: the numbering orders by the batch, then the request.
constexpr const char* kResumoDeTodosOsLotes = R"SQL(
       (select *
          from (select s.id_solicitacao_lote,
                       row_number() over(partition by s.id_solicitacao_lote order by s.id_solicitacao_lote, s.id_solicitacao_compra) linha,
                       s.aprovado,
                       s.ordem_compra,
                       s.data_baixa,
                       s.numero_processo,
                       s.data_aprovacao,
                       s.autorizante as usuario_aprovacao,
                       count(1) over(partition by s.id_solicitacao_lote) quantidade_solicitacao,
                       sum(case when s.aprovado = 'P' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) aguardando_aprovacao,
                       sum(case when s.aprovado = 'S' and (s.numero_processo IS NULL OR s.numero_processo = 0) and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) aprovadas,
                       sum(case when s.aprovado = 'N' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) reprovadas,
                       sum(case when (s.numero_processo IS NOT NULL AND s.numero_processo <> 0) and s.ordem_compra = 0 and s.aprovado <> 'N' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) em_compras,
                       sum(case when s.ordem_compra > 0 and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) compradas,
                       sum(case when :utiliza_baixa = 1 and s.data_baixa IS NOT NULL then 1 else 0 end) over(partition by s.id_solicitacao_lote) baixadas
                  from zavik_mat.v_Solicitacao_Compra_Usuario s,
                       zavik_mat.material m
                 where s.codigo_material = m.codigo_material)
         where linha = 1) sc
)SQL";

// The where clause of the reference batch branch. The (+) on `sc` keeps batches that have no
// requests: their counters come out 0 through nvl and their `aprovado` as 'I'. Company 0 matches
// every company through decode; for example, 3 keeps only company 3. Adding 0.99999 of a day to
// `:data_final` moves the upper bound to about 23:59:59 of that day, so batches dated during the
// final day still fall in the period. The stockroom joins on both its code and the batch's
// company.
constexpr const char* kCondicoesDoLote = R"SQL(
 where sl.codigo_empresa = e.codigo_empresa
   and sl.id_solicitacao_lote = sc.id_solicitacao_lote (+)
   and sl.codigo_empresa = decode(:codigo_empresa, 0, sl.codigo_empresa, :codigo_empresa)
   and sl.data_solicitacao BETWEEN :data_inicial and :data_final + 0.99999
   and sl.codigo_almoxarifado = a.codigo_almoxarifado (+)
   and sl.codigo_empresa = a.codigo_empresa (+)
   and sl.codigo_funcionario = f.codigo_funcionario (+)
)SQL";

// Appends the state filters to the where clause of `kCondicoesDoLote`, so it must follow that
// piece. The filters test the batch's first request (`linha = 1` in `sc`), not its counters. When
// `:UTILIZA_BAIXA` is 1, a request that has `data_baixa` set matches no state but INCOMPLETA. For
// example, a first request with 'P' and a write-off date is not picked by AGUARDANDO. A batch with
// no requests is picked only through INCOMPLETA, because its `sc` columns are null. ORDER BY 5
// sorts the whole union by `numero_solicitacao`, highest first.
constexpr const char* kSituacaoDoLote = R"SQL(
   and ((:AGUARDANDO = 'S' and sc.aprovado = 'P' and ((:UTILIZA_BAIXA = 1 AND sc.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:APROVADA = 'S' and sc.aprovado = 'S' and (sc.numero_processo IS NULL OR sc.numero_processo = 0) and ((:UTILIZA_BAIXA = 1 AND sc.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:NAO_APROVADA = 'S' and sc.aprovado = 'N' and ((:UTILIZA_BAIXA = 1 AND sc.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:EM_COMPRA = 'S' and (sc.numero_processo IS NOT NULL AND sc.numero_processo <> 0) and sc.ordem_compra = 0 and sc.aprovado <> 'N' and ((:UTILIZA_BAIXA = 1 AND sc.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:COMPRADA = 'S' and sc.ordem_compra > 0 and ((:UTILIZA_BAIXA = 1 AND sc.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:INCOMPLETA = 'S' and nvl(sc.aprovado, 'I') = 'I'))
ORDER BY 5 desc
)SQL";

// The batches as the screen reads them: the counters grouped in one pass over the batches
// the period and company pick and their requests the user may see (the summary of every
// batch of the database is never made: a batch's counters depend on its own requests
// alone); the batch's first request by key, read back by its key, gives the batch its
// state. Every join after the grouping is a look-up by key, so the plan stays sound
// whatever the server guesses of the period. Batches of companies the user may not see
// stay hidden, as their requests are (with company 0 the batch branch as first written
// lists them all). The companies the user may see come from the view the permission
// function reads, which the server joins once; the function itself, called per company
// row inside the grouping, ran again for every batch.
constexpr const char* kLotesDoPeriodo = R"SQL(
union all
select g.id_solicitacao_lote,
       g.codigo_empresa,
       g.id_solicitacao_lote chave_solicitacao,
       EXTRACT(YEAR FROM g.data_solicitacao) ano_solicitacao,
       g.id_solicitacao_lote numero_solicitacao,
       g.data_solicitacao,
       g.descricao,
       g.origem,
       'Lote' desc_origem,
       g.tipo,
       case when g.tipo = 1 then 'Estoque'
            when g.tipo = 2 then 'Aplicação Direta'
       end desc_tipo,
       (select replace(cast(wm_concat(m.codigo_material||'-'||m.nome||';'||chr(13)) AS VARCHAR2(2000)),',','')
          from zavik_mat.solicitacao_compra s , zavik_mat.material m
         where s.id_solicitacao_lote = g.id_solicitacao_lote
           and s.codigo_material = m.codigo_material
         group by s.id_solicitacao_lote) materiais,
       g.data_fechamento,
       g.usuario_fechamento,
       p.data_aprovacao,
       p.autorizante usuario_aprovacao,
       g.data_criacao,
       g.usuario_criacao,
       p.ordem_compra,
       nvl(p.aprovado,'I') aprovado,
       p.data_baixa,
       p.numero_processo,
       e.razao_social,
       g.codigo_almoxarifado,
       a.nome descricao_almoxarifado,
       g.codigo_funcionario,
       f.nome nome_funcionario,
       g.sequencial_ordem_servico,
       g.uso_interno,
       g.quantidade_solicitacao,
       g.aguardando_aprovacao,
       g.aprovadas,
       g.reprovadas,
       g.em_compras,
       g.compradas,
       g.baixadas,
       e.codigo_empresa || ' - ' || e.razao_social descricao_empresa,
       g.prioridade,
       null id_solicitacao_compra,
       case when g.usuario_fechamento is not null and g.data_fechamento is not null then 'FECHADA' else 'ABERTA' end situacao_fechamento
  from (select sl.id_solicitacao_lote, sl.codigo_empresa, sl.data_solicitacao, sl.descricao, sl.origem, sl.tipo,
               sl.data_fechamento, sl.usuario_fechamento, sl.data_criacao, sl.usuario_criacao,
               sl.codigo_almoxarifado, sl.codigo_funcionario, sl.sequencial_ordem_servico, sl.uso_interno, sl.prioridade,
               min(s.id_solicitacao_compra) primeira,
               count(s.id_solicitacao_compra) quantidade_solicitacao,
               sum(case when s.aprovado = 'P' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) aguardando_aprovacao,
               sum(case when s.aprovado = 'S' and (s.numero_processo IS NULL OR s.numero_processo = 0) and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) aprovadas,
               sum(case when s.aprovado = 'N' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) reprovadas,
               sum(case when (s.numero_processo IS NOT NULL AND s.numero_processo <> 0) and s.ordem_compra = 0 and s.aprovado <> 'N' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) em_compras,
               sum(case when s.ordem_compra > 0 and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) compradas,
               sum(case when :utiliza_baixa = 1 and s.data_baixa IS NOT NULL then 1 else 0 end) baixadas
          from zavik_mat.solicitacao_lote sl,
               (select r.*
                  from zavik_mat.solicitacao_compra r
                 where r.codigo_empresa in (select ue.codigo_empresa from zavik.v_empresa_usuario ue)) s
         where sl.id_solicitacao_lote = s.id_solicitacao_lote (+)
           and sl.codigo_empresa = decode(:codigo_empresa, 0, sl.codigo_empresa, :codigo_empresa)
           and sl.data_solicitacao BETWEEN :data_inicial and :data_final + 0.99999
         group by sl.id_solicitacao_lote, sl.codigo_empresa, sl.data_solicitacao, sl.descricao, sl.origem, sl.tipo,
                  sl.data_fechamento, sl.usuario_fechamento, sl.data_criacao, sl.usuario_criacao,
                  sl.codigo_almoxarifado, sl.codigo_funcionario, sl.sequencial_ordem_servico, sl.uso_interno, sl.prioridade) g,
       zavik_fis.empresa e,
       zavik_mat.almoxarifado a,
       zavik_rh.funcionario f,
       zavik_mat.solicitacao_compra p
 where g.codigo_empresa = e.codigo_empresa
   and e.codigo_empresa in (select ue.codigo_empresa from zavik.v_empresa_usuario ue)
   and g.codigo_almoxarifado = a.codigo_almoxarifado (+)
   and g.codigo_empresa = a.codigo_empresa (+)
   and g.codigo_funcionario = f.codigo_funcionario (+)
   and g.primeira = p.id_solicitacao_compra (+)
   and ((:AGUARDANDO = 'S' and p.aprovado = 'P' and ((:UTILIZA_BAIXA = 1 AND p.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:APROVADA = 'S' and p.aprovado = 'S' and (p.numero_processo IS NULL OR p.numero_processo = 0) and ((:UTILIZA_BAIXA = 1 AND p.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:NAO_APROVADA = 'S' and p.aprovado = 'N' and ((:UTILIZA_BAIXA = 1 AND p.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:EM_COMPRA = 'S' and (p.numero_processo IS NOT NULL AND p.numero_processo <> 0) and p.ordem_compra = 0 and p.aprovado <> 'N' and ((:UTILIZA_BAIXA = 1 AND p.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:COMPRADA = 'S' and p.ordem_compra > 0 and ((:UTILIZA_BAIXA = 1 AND p.data_baixa IS NULL) OR (:UTILIZA_BAIXA = 0)))
     or (:INCOMPLETA = 'S' and nvl(p.aprovado, 'I') = 'I'))
ORDER BY 5 desc
)SQL";

}  // namespace

// Both forms start with the loose requests. The column names come from that first branch, and
// every batch branch lines up with it by position.
QStringList mainTable(Summary summary) {
  QStringList statement = lines(kAvulsas);
  // The branch starts with "union all". Duplicates between the two branches cannot arise, because
  // `desc_origem` is 'Padrão' or 'Console' for every loose row and 'Lote' for every batch row.
  if (summary == Summary::PickedBatches) return statement << lines(kLotesDoPeriodo);
  // The order is required. `kLotes` ends its from list with a trailing comma that
  // `kResumoDeTodosOsLotes` completes with `sc`. `kCondicoesDoLote` opens the where clause, and
  // `kSituacaoDoLote` continues it with "and" and ends with the ORDER BY. Here the branch starts
  // with plain "union".
  return statement << lines(kLotes) << lines(kResumoDeTodosOsLotes) << lines(kCondicoesDoLote) << lines(kSituacaoDoLote);
}

// The companies offered to the user: only those for which the permission function returns 1. Each
// label has the form "(code) name". The '09' mask pads the code to two digits after a sign
// position, so company 7 reads "( 07) …". The outer order uses that label, so for codes 0 to 99
// the list sorts by code: "( 02) B" comes before "( 10) A".
QStringList empresa() {
  return lines(R"SQL(
select /*PRG# 2076*/ * from(
select codigo_empresa,
'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from zavik_fis.empresa
where zavik.permissao_empresa(empresa.codigo_empresa) = 1
)order by razao_social
)SQL");
}

// The counters of one batch, read through the user's request view. With no group by, the aggregate
// always yields exactly one row. count gives 0 and nvl turns each empty sum into 0, so a batch
// with no requests reads all zeros. When `:utiliza_baixa` is 1, a written-off request counts only
// in `baixadas`. For example, an approved request with no process and a write-off date counts as
// one `baixadas` and zero `aprovadas`. With 0 it counts in `aprovadas`, and `baixadas` stays 0.
// `em_compras` leaves out rejected requests.
QStringList solicitacaoRelacionada() {
  return lines(R"SQL(
select /*PRG# 2076*/ count(tmp.id_solicitacao_compra) quantidade_solicitacao,
       nvl(sum(case when tmp.aprovado = 'P' and ((:utiliza_baixa = 1 and tmp.data_baixa is null) or (:utiliza_baixa = 0)) then 1 else 0 end), 0) aguardando_aprovacao,
       nvl(sum(case when tmp.aprovado = 'S' and (tmp.numero_processo is null or tmp.numero_processo = 0) and ((:utiliza_baixa = 1 and tmp.data_baixa is null) or (:utiliza_baixa = 0)) then 1 else 0 end), 0) aprovadas,
       nvl(sum(case when tmp.aprovado = 'N' and ((:utiliza_baixa = 1 and tmp.data_baixa is null) or (:utiliza_baixa = 0)) then 1 else 0 end), 0) reprovadas,
       nvl(sum(case when (tmp.numero_processo is not null and tmp.numero_processo <> 0) and tmp.ordem_compra = 0 and tmp.aprovado <> 'N' and ((:utiliza_baixa = 1 and tmp.data_baixa is null) or (:utiliza_baixa = 0)) then 1 else 0 end), 0) em_compras,
       nvl(sum(case when tmp.ordem_compra > 0 and ((:utiliza_baixa = 1 and tmp.data_baixa is null) or (:utiliza_baixa = 0)) then 1 else 0 end), 0) compradas,
       nvl(sum(case when :utiliza_baixa = 1 and tmp.data_baixa is not null then 1 else 0 end), 0) baixadas
  from (select s.id_solicitacao_compra, s.ordem_compra, s.aprovado, s.data_baixa, s.numero_processo
          from zavik_mat.v_solicitacao_compra_usuario s
         where s.id_solicitacao_lote = :id_solicitacao_lote) tmp
)SQL");
}

// Copies the header's employee, stockroom, priority, service order, type and internal-use note
// onto every request of the batch. The statement is a single string, so the list has one entry. A
// batch with no requests updates no rows.
QStringList propagaCabecalho() {
  return {QStringLiteral(
      "update zavik_mat.solicitacao_compra set codigo_funcionario       = :codigo_funcionario, "
      "codigo_almoxarifado      = :codigo_almoxarifado, prioridade               = :prioridade, "
      "sequencial_ordem_servico = :sequencial_ordem_servico, tipo                     = :tipo, "
      "uso_interno              = :uso_interno where id_solicitacao_lote = :id_solicitacao_lote ")};
}

// TRUNC removes the time from the request date, so a date entered at 14:30 is stored at midnight
// and falls inside the period bounds of the list. The closing user and date are not inserted, so a
// new batch starts out as 'ABERTA'.
QStringList loteInsert() {
  return lines(R"SQL(
insert into ZAVIK_MAT.SOLICITACAO_LOTE
  (ID_SOLICITACAO_LOTE, CODIGO_EMPRESA, DATA_SOLICITACAO, DESCRICAO, DATA_CRIACAO, USUARIO_CRIACAO, ORIGEM, TIPO,
   CODIGO_ALMOXARIFADO, CODIGO_FUNCIONARIO, SEQUENCIAL_ORDEM_SERVICO, PRIORIDADE, USO_INTERNO)
values
  (:ID_SOLICITACAO_LOTE, :CODIGO_EMPRESA, TRUNC(:DATA_SOLICITACAO), :DESCRICAO, :DATA_CRIACAO, :USUARIO_CRIACAO, :ORIGEM, :TIPO,
   :CODIGO_ALMOXARIFADO, :CODIGO_FUNCIONARIO, :SEQUENCIAL_ORDEM_SERVICO, :PRIORIDADE, :USO_INTERNO)
)SQL");
}

// Writes every header column, including the closing user and date. The closing stamp therefore
// reaches the row through this statement, and writing nulls reopens the batch. The row is found by
// the OLD_-prefixed key parameter, not by the edited `ID_SOLICITACAO_LOTE`.
QStringList loteModify() {
  return lines(R"SQL(
update ZAVIK_MAT.SOLICITACAO_LOTE
set
  CODIGO_EMPRESA = :CODIGO_EMPRESA,
  DATA_SOLICITACAO = TRUNC(:DATA_SOLICITACAO),
  DESCRICAO = :DESCRICAO,
  DATA_CRIACAO = :DATA_CRIACAO,
  USUARIO_CRIACAO = :USUARIO_CRIACAO,
  ORIGEM = :ORIGEM,
  TIPO = :TIPO,
  CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,
  CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO,
  SEQUENCIAL_ORDEM_SERVICO = :SEQUENCIAL_ORDEM_SERVICO,
  PRIORIDADE = :PRIORIDADE,
  USO_INTERNO = :USO_INTERNO,
  DATA_FECHAMENTO = :DATA_FECHAMENTO,
  USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO
where
  ID_SOLICITACAO_LOTE = :OLD_ID_SOLICITACAO_LOTE
)SQL");
}

// Deletes only the batch row. The batch's requests are not touched by this statement.
QStringList loteDelete() {
  return {QStringLiteral("delete from ZAVIK_MAT.SOLICITACAO_LOTE"), QStringLiteral("where"),
          QStringLiteral("ID_SOLICITACAO_LOTE = :OLD_ID_SOLICITACAO_LOTE ")};
}

}  // namespace zavik::purchasing::sql
