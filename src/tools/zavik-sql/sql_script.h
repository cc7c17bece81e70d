#pragma once
// Splits a script into statements the way SQL*Plus ends them: a ';' at the end of a line,
// or a '/' alone on a line. A block (BEGIN or DECLARE first) ignores ';' and ends only at
// a '/' line or at the end of the text.
#include <QList>
#include <QString>

namespace zavik::tools {

struct ScriptStatement {
  QString text;  // the statement without its ending ';' (a block keeps its "END;")
  int line = 0;  // 1-based line where it starts
  bool block = false;
};

QList<ScriptStatement> splitScript(const QString& script);

}  // namespace zavik::tools
