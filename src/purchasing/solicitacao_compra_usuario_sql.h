#pragma once
// The statements of the user purchase request form that are built from pieces: the
// stock check of a material, the valid accounts of a material's group, and the lookups.
// Values that come from the record are numbers; the only text written into a statement
// (a typed warehouse code, the user name) goes in as a quoted literal.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zavik::purchasing::sql {

// A number of the record as statement text; NULL for a null value.
QString number(const QVariant& value);

// Material in stock (the material check): for the type "Estoque" only stock materials;
// `almoxarifado` (the warehouse box's text) restricts it to that warehouse when not empty.
QString materialEmEstoque(bool tipoEstoque, const QString& almoxarifado);

// The valid accounts of a group for a company, as a union of the company's financial leaf
// accounts (MENSAGEM '0', only when the group has no configured leaf account of the
// company) and the group's configured leaf accounts (MENSAGEM '1'). With parameters
// (:CODIGO_EMPRESA, :CODIGO_GRUPO, :CODIGO_FAMILIA) or, for a lookup, with the values
// written in.
QStringList contasValidas(const QString& empresa, const QString& grupo, const QString& familia);

QStringList pesquisaMaterial();
QStringList contaContabil();
QStringList validacao();

QString lookupEmpresa();
QString lookupAlmoxarifado(const QVariant& empresa);
QString lookupMaterial(bool baixa, bool tipoEstoque, const QString& almoxarifado);
QString lookupFuncionario();
QString lookupEmpenho(bool unificado, const QVariant& empresa, const QVariant& grupo, const QVariant& familia);
QString lookupObjetoCusto(const QString& usuario, const QVariant& contaContabil);
QString lookupOrdemServico();

}  // namespace zavik::purchasing::sql
