/*
 * Session helpers that each open a short-lived query and return one value. They cover the company
 * name and logo, the current user, a generic column lookup, a configuration value, the current
 * company, sequence values, the server time and the material block check. HabilitaControles
 * instead walks a widget tree and locks or unlocks its editors. RegistroAlterado compares a
 * query's current record with its old values. LeParametrosSessao reads the marked session rows and
 * then deletes them, so a second call finds none.
 */
#include "session/database_routines.h"

#include "platform/db/database_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zavik::session {
QString NomeEmpresa(double codigoEmpresa) {
  // Zero or a negative code means every company and needs no query; a found name is returned in
  // upper case.
  if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");
  OwnQuery q{QStringLiteral("select RAZAO_SOCIAL NOME from ZAVIK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
  q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(codigoEmpresa);
  q->Open();
  return q->FieldByName(QStringLiteral("NOME"))->AsString().toUpper();
}

std::unique_ptr<QImage> LogotipoEmpresa() {
  try {
    OwnQuery q{QStringLiteral("SELECT LOGOTIPO FROM ZAVIK_FIS.EMPRESA"),
               QStringLiteral(" WHERE CODIGO_EMPRESA = ZAVIK.PKG_ZAVIK.GET_EMPRESA")};
    q->Open();
    // No row, a null blob, or data that QImage cannot decode each give nullptr, as does any
    // exception caught below.
    if (q->IsEmpty()) return nullptr;
    const db::Field* logo = q->FieldByName(QStringLiteral("LOGOTIPO"));
    if (logo->IsNull()) return nullptr;
    auto image = std::make_unique<QImage>();
    if (!image->loadFromData(logo->AsBlob())) return nullptr;
    return image;
  } catch (const std::exception&) {
    return nullptr;  // a missing logo never stops a report
  }
}

QString UsuarioAtual() {
  OwnQuery q{QStringLiteral("select user \"USER\" from dual")};
  q->Open();
  return q->FieldByName(QStringLiteral("USER"))->AsString();
}

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& condicao, const QVariant& valorChave) {
  // Table, column and key column go into the text as given; only the key value is bound, and it is
  // bound as a string.
  OwnQuery q{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela +
             QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :1")};
  if (!condicao.isEmpty()) q->SQL().Add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
  q->ParamByName(QStringLiteral("1"))->SetAsString(valorChave.toString());
  q->Open();
  if (q->IsEmpty()) return {};
  // Returns the first column of the first matching row, or an invalid QVariant when nothing
  // matches.
  return q->Fields(0)->Value();
}

QVariant BuscaConfiguracao(const QString& coluna) {
  OwnQuery q{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ZAVIK.CONFIG_ZAVIK")};
  q->Open();
  // With no row in CONFIG_ZAVIK, the caller gets an invalid QVariant; otherwise the value comes
  // from the first row.
  if (q->IsEmpty()) return {};
  return q->FieldByName(coluna)->Value();
}

int EmpresaAtual() {
  OwnQuery q{QStringLiteral("select ZAVIK.PKG_ZAVIK.Get_Empresa EMPRESA from dual")};
  q->Open();
  return static_cast<int>(q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger());
}

double ProximoValorSequence(const QString& sequence) {
  const QString nome = sequence.trimmed();
  try {
    OwnQuery q{QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")};
    q->Open();
    return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
  } catch (const std::exception&) {
    // Any failure, whatever its cause, is reported as a missing sequence under the trimmed name.
    throw db::DatabaseError(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
  }
}

namespace {

enum class ControlAction { ReadOnly, Enable, None };

// Editors whose inner widgets are their own parts (a combo box's line edit, a date edit's
// button, a grid's view): the routine treats them as one control.
bool isWholeControl(const QWidget* child) {
  return qobject_cast<const QComboBox*>(child) || qobject_cast<const QAbstractSpinBox*>(child) ||
         qobject_cast<const QAbstractItemView*>(child) || qobject_cast<const QTextEdit*>(child) ||
         qobject_cast<const QPlainTextEdit*>(child) || qobject_cast<const ui::DateEdit*>(child) ||
         qobject_cast<const ui::DataGrid*>(child);
}

// Plain and data-aware one-line edits turn read-only and stay enabled; other editors,
// buttons, radio groups, date edits, lookups and grids are enabled or disabled; panels,
// labels and group boxes are left alone.
ControlAction actionFor(const QWidget* child) {
  if (qobject_cast<const QLineEdit*>(child)) return ControlAction::ReadOnly;
  if (isWholeControl(child) || qobject_cast<const QAbstractButton*>(child) ||
      qobject_cast<const ui::DBRadioGroup*>(child))
    return ControlAction::Enable;
  return ControlAction::None;
}

}  // namespace

void HabilitaControles(QWidget* container, bool habilita) {
  if (!container) return;
  const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    // Containers are walked first, except whole controls, whose inner widgets are their own parts.
    // A child that has children and is also a button or radio group is both walked and enabled or
    // disabled.
    if (!isWholeControl(child) && !child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
      HabilitaControles(child, habilita);
    switch (actionFor(child)) {
      case ControlAction::ReadOnly:
        // Line edits stay enabled but become read-only rather than disabled.
        static_cast<QLineEdit*>(child)->setReadOnly(!habilita);
        break;
      case ControlAction::Enable:
        child->setEnabled(habilita);
        break;
      case ControlAction::None:
        break;
    }
  }
}

QDateTime DataHoraServidor() {
  OwnQuery q{QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")};
  q->Open();
  return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

bool RegistroAlterado(const db::Query* query) {
  // A null, inactive or empty query never counts as changed.
  if (!query || !query->Active() || query->IsEmpty()) return false;
  const db::DataSetState state = query->State();
  for (int i = 0; i < query->FieldCount(); ++i) {
    const db::Field* field = query->Fields(i);
    if (field->IsBlob()) {
      // Blob fields are judged by their Modified flag alone.
      if (field->Modified()) return true;
    } else if (state == db::DataSetState::Edit) {
      // In Edit state, a field counts as changed when its string form differs from that of its old
      // value.
      if (field->Value().toString() != field->OldValue().toString()) return true;
    } else if (state == db::DataSetState::Insert) {
      // In Insert state, any non-null field counts, including one filled by a default. In other
      // states, only a blob can report a change.
      if (!field->IsNull()) return true;
    }
  }
  return false;
}

void LeParametrosSessao(QString& parametros) {
  parametros.clear();
  {
    OwnQuery q{QStringLiteral("select * from zavik.zavik_session where name like '*BDE*%' order by n_value")};
    q->Open();
    // Rows are read in n_value order. Each becomes name=value with the marker removed, followed by
    // CRLF.
    for (q->First(); !q->Eof(); q->Next()) {
      QString name = q->FieldByName(QStringLiteral("name"))->AsString();
      name.remove(QStringLiteral("*BDE*"));
      parametros += name + QLatin1Char('=') + q->FieldByName(QStringLiteral("c_value"))->AsString() +
                    QStringLiteral("\r\n");
    }
  }
  // The inner block has already closed the reading query; this delete then removes every marked
  // row.
  OwnQuery del{QStringLiteral("delete zavik.zavik_session where name like '*BDE*%'")};
  del->ExecSQL();
}

QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
  // Only the condition's toBool result decides; the caller has already evaluated both branch
  // values.
  return condicao.toBool() ? seVerdadeiro : seFalso;
}

bool MaterialBloqueado(double codigoMaterial) {
  // The first branch returns the type of the material's history entry with the highest id. The
  // second returns the material's SITUACAO only when the material has no history, so the two
  // branches never both return rows.
  OwnQuery q{
      QStringLiteral("SELECT H.TIPO"),
      QStringLiteral("FROM ZAVIK_MAT.HISTORICO_BLOQUEIO_MATERIAL H"),
      QStringLiteral("WHERE H.ID_HISTORICO_BLOQUEIO_MATERIAL = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO_MATERIAL)"),
      QStringLiteral("FROM ZAVIK_MAT.HISTORICO_BLOQUEIO_MATERIAL H2"),
      QStringLiteral("WHERE H2.CODIGO_MATERIAL = :CODIGO_MATERIAL)"),
      QStringLiteral("UNION ALL"),
      QStringLiteral("SELECT M.SITUACAO TIPO"),
      QStringLiteral("FROM ZAVIK_MAT.MATERIAL M"),
      QStringLiteral("WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"),
      QStringLiteral("AND NOT EXISTS (SELECT 1 FROM ZAVIK_MAT.HISTORICO_BLOQUEIO_MATERIAL H3 WHERE H3.CODIGO_MATERIAL = :CODIGO_MATERIAL)"),
  };
  q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(codigoMaterial);
  q->Open();
  // No history and no material row means not blocked; otherwise only type B counts as blocked.
  if (q->IsEmpty()) return false;
  return q->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B");
}

}  // namespace zavik::session
