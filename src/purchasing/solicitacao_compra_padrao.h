#pragma once
// Opening the user purchase request form on one individual request of the database, or
// on a new one, without the batch list: for a host, the demonstration program and the
// tests. The query it builds reads the request with the names the form shows and writes
// ZAVIK_MAT.SOLICITACAO_COMPRA through cached updates, as the batch list's
// Q_SolicitacaoCompraPadrao does.
//
//   AbreSolicitacaoCompra(parent, id);          // change (or view) request `id`
//   AbreSolicitacaoCompra(parent, QVariant());  // a new individual request
#include "session/database_routines.h"

#include <QStringList>
#include <QVariant>

class QObject;
class QWidget;

namespace zavik::db {
class Query;
}

namespace zavik::purchasing {

class TF_Detalhe_Solicitacao_Compra_Usuario;

// A query on the request with key ID_SOLICITACAO_COMPRA = `id` (no row for a null id),
// with its update object, owned by `owner` and not yet open. A new record takes the
// defaults of an individual request: next number of the year, server date, company and
// employee of the session, origin "P", type "Estoque".
db::Query* criaSolicitacaoCompraPadrao(QObject* owner, const QVariant& id);

// The statements, one string per line.
QStringList sqlSolicitacaoCompraPadrao();

// Creates the form, shows it modally on request `id` (changing it, or viewing it in
// `modo` tmVisualizacao), or on a new request for a null id, and releases it. Returns
// whether the request was saved.
bool AbreSolicitacaoCompra(QWidget* parent, const QVariant& id,
                           session::tModoOperacao modo = session::tModoOperacao::tmInsertUpdate);

}  // namespace zavik::purchasing
