#pragma once
// The statements of the request lines of a batch (Q_SolicitacaoCompra and its update
// object) and of the rules that decide whether a line may be stored, one string per line
// of statement text, as they are sent.
#include <QString>
#include <QStringList>

namespace zavik::purchasing::sql {

// Q_SolicitacaoCompra: the lines of one batch (:id_solicitacao_lote) with the names the
// grid shows.
QStringList linhasDoLote();
// Requests of a view of ZAVIK_MAT.SOLICITACAO_COMPRA with the names of their company, cost
// object, commitment, requester and warehouse; `select` opens the statement ("SELECT s.*,"
// with its comment), `condicao` is its last line.
QStringList solicitacoesComNomes(const QString& select, const QString& visao, const QString& condicao);
// The update statements of a request (ZAVIK_MAT.SOLICITACAO_COMPRA) over the given columns;
// a change leaves `fixas` as they are. The cost object takes the budget one's parameter.
QStringList solicitacaoInsert(const QStringList& colunas);
QStringList solicitacaoModify(const QStringList& colunas, const QStringList& fixas);
QStringList solicitacaoDelete();

// UPD_SolicitacaoCompra (ZAVIK_MAT.SOLICITACAO_COMPRA).
QStringList linhaInsert();
QStringList linhaModify();
QStringList linhaDelete();

// The database user's employee record, read when a line is inserted.
QStringList funcionarioDoUsuarioNovaLinha();
// Q_Funcionario: the same record, read by the cost object rule.
QStringList funcionarioDoUsuario();

// Saves of the lines of one batch wait for each other (see PKG_SOLICITACAO_COMPRA.TRAVA_LOTE).
QStringList travaLote();

// The approval-workflow switch of a company.
QStringList alcadasAtivas();
// Q_DadosPrimeiroItemIncluido: the saved lines of a batch with cost object, family, group.
QStringList dadosPrimeiroItemIncluido();
// Rules by cost object (direct application).
QStringList regraAlcadaCusto();
QStringList niveisCustoDivergentes();
QStringList faixasCustoDivergentes();
// Rules by family and group (stock).
QStringList regraAlcadaGrupo();
QStringList niveisGrupoDivergentes();
QStringList faixasGrupoDivergentes();

// The material in the warehouse, for the user; a stock line takes only stock materials.
QStringList materialNoAlmoxarifado(bool linhaDeEstoque);
QStringList materialPermitido();
QStringList materialProduto();
QStringList tipoDoMaterial();
QStringList unidadeConversaoDefault();
QStringList liberacaoCompra();
QStringList grupoAtivo();

QStringList contaPossuiCentroCusto();
QStringList objetoCustoDoUsuario();
QStringList objetoCustoDaConta();
QStringList contaFinanceiraValida();
QStringList contaEstoqueDoGrupo();
QStringList objetoCustoDoAlmoxarifado();
QStringList estoqueDoMaterial();

}  // namespace zavik::purchasing::sql
