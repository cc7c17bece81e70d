#pragma once
// The lookup dialogs against the items table of the extra fixture (CODIGO 1..5; names and
// notes full of quotes and comment markers): running a dialog with a script of user actions,
// typing a search, and reading the codes the grid holds.
#include "forms/filter/extra_fixture.h"

#include "platform/db/query.h"
#include "forms/lookup/pesquisa_base.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace zavik::forms::testing {

// The items with readable aliases, as the screens write their lookups.
inline const QString kItemLookup =
    QStringLiteral("SELECT CODIGO \"Código\", NOME \"Nome\", OBS \"Obs\" FROM ZAVIK_TESTE_EXTRA.ITEM");

enum class LetterCase { Upper, Lower, Identical };

struct Typed {
  QString column;
  QString op;
  LetterCase letterCase;
  QString word;
};

inline QRadioButton* caseButton(PesquisaDialogBase& dialog, LetterCase letterCase) {
  switch (letterCase) {
    case LetterCase::Upper: return dialog.RadioMaiuscula;
    case LetterCase::Lower: return dialog.RadioMinuscula;
    case LetterCase::Identical: break;
  }
  return dialog.RadioIdentico;
}

// Fills the search panel as the user does and presses Enter in the search box.
inline void searchFor(PesquisaDialogBase& dialog, const Typed& typed) {
  if (!typed.column.isEmpty()) choose(dialog.ComboBox1, typed.column);
  if (!typed.op.isEmpty()) choose(dialog.ComboBox2, typed.op);
  QTest::mouseClick(caseButton(dialog, typed.letterCase), Qt::LeftButton, {}, QPoint(5, 5));
  typeInto(dialog.Word_Search, typed.word);
  QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
}

// The first field of every row, in row order; the current row is kept.
inline QList<int> codesShown(db::Query& query) {
  QList<int> codes;
  if (!query.Active()) return codes;
  const int current = query.RecNo();
  for (query.First(); !query.Eof(); query.Next()) codes << query.Fields(0)->AsInteger();
  if (current > 0) query.SetRecNo(current);
  return codes;
}

}  // namespace zavik::forms::testing
