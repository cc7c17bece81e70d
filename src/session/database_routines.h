#pragma once
// Small database services shared by every screen: the current company and user, a
// company's name and logo, single-value look-ups, configuration values, sequences, the
// server clock, the session hand-over rows and the block status of a material. Each
// routine opens its own query on "Data_Base" and releases it before returning.
#include "session/own_query.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;

namespace zavik::db {
class Query;
}

namespace zavik::session {

// Operating mode of a detail screen.
enum class tModoOperacao { tmVisualizacao, tmInsertUpdate };

QString NomeEmpresa(double codigoEmpresa);
// A new picture the caller owns, or none (no row, no logo, or any error).
std::unique_ptr<QImage> LogotipoEmpresa();
QString UsuarioAtual();
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& condicao, const QVariant& valorChave);
QVariant BuscaConfiguracao(const QString& coluna);
int EmpresaAtual();
double ProximoValorSequence(const QString& sequence);
void HabilitaControles(QWidget* container, bool habilita);
QDateTime DataHoraServidor();
bool RegistroAlterado(const db::Query* query);
void LeParametrosSessao(QString& parametros);
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
bool MaterialBloqueado(double codigoMaterial);

}  // namespace zavik::session
