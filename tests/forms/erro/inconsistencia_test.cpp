// The accounting path of the error presenter: a failed online posting lists the
// inconsistencies the server recorded and clears them, with the record, list and clean-up
// statements in order; and the inconsistency form's grid and printed report.
#include "erro_fixture.h"

#include "forms/erro/processar_contabilizacao_inconsistencia.h"

#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "forms/form_parts.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/speed_button.h"
#include "session/database_routines.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iostream>

namespace zavik::forms::testing {
namespace {

using Form = TF_ProcessarContabilizacaoInconsistencia;

// Counted through sessionCount, so the count runs on the same session that recorded the rows.
const QString kCountRecorded = QStringLiteral("select count(*) from ZAVIK_FIS.INCONSISTENCIA_CONTABILIZACAO");

// The session still remembers a failed posting when recording again finds inconsistencies.
int rememberedInconsistencies() {
  // Recording again must succeed. The rows it writes are counted and then deleted, so this check
  // leaves no rows behind.
  EXPECT_FALSE(ErroTest::failureOf(kRecordBlock));
  const int recorded = ErroTest::sessionCount(kCountRecorded);
  EXPECT_FALSE(ErroTest::failureOf(QStringLiteral("DELETE ZAVIK_FIS.INCONSISTENCIA_CONTABILIZACAO")));
  return recorded;
}

// The listing query is recognised by its prefix alone, since the rest of its text is not fixed
// here.
bool isListing(const QString& statement) { return statement.startsWith(QLatin1String("select i.*,")); }

// The statements of the accounting path, as the trace saw them: R record, L list, C clear.
QString pathOf(const QStringList& statements) {
  // Statements that match none of the three are skipped, so other queries leave the path
  // unchanged. For example, record, another query, list, list, clear gives "RLLC".
  QString path;
  for (const QString& s : statements) {
    if (s.trimmed() == kRecordBlock) path += u'R';
    else if (s.trimmed() == kClearBlock) path += u'C';
    else if (isListing(s)) path += u'L';
  }
  return path;
}

TEST_F(ErroTest, AFailedPostingListsItsInconsistenciesAndClearsThemBeforeTheNextPosting) {
  // Posting key 9001 fails with a text that isAccountingPostingError accepts, so the error takes
  // the accounting path instead of the box.
  const std::exception_ptr error = failureOf(kFailingPosting);
  ASSERT_TRUE(isAccountingPostingError(errorText(error))) << errorText(error).toStdString();
  // A known previous technical text, plus a counter that closes the box at once, proves the box
  // was neither shown nor updated.
  erro_->sMensagemTecnica = QStringLiteral("anterior");
  ShowCounter boxShows(*erro_, true);
  db::TraceRecorder trace;
  int rows = -1;
  QString footer;
  QString caption;
  QStringList titles;
  QStringList row;
  QStringList descriptions;
  bool maximisable = false;
  // The poller is queued before raise, because the form opens during the dispatch and must be
  // found as the active modal window. B_Sair closes it.
  whenModal<Form>([&](Form& form) {
    caption = form.windowTitle();
    maximisable = form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    rows = form.cxGrid1->rowCount();
    footer = form.cxGrid1->footerText(0);
    for (int c = 0; c < form.cxGrid1->columnCount(); ++c) titles << form.cxGrid1->column(c).caption;
    // Only the first row's first five columns are compared. The description column, 5, is
    // collected for every row and sorted below, because row order is not checked.
    for (int c = 0; c < 5; ++c) row << form.cxGrid1->cellText(0, c);
    for (int r = 0; r < rows; ++r) descriptions << form.cxGrid1->cellText(r, 5);
    form.B_Sair->click();
  });
  raise(error);

  EXPECT_EQ(caption, QStringLiteral("Inconsistências Contábeis"));
  EXPECT_TRUE(maximisable);
  EXPECT_EQ(titles, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
  ASSERT_EQ(rows, 2);
  EXPECT_EQ(footer, QStringLiteral("Total:2"));
  EXPECT_EQ(row.at(0), QStringLiteral("1"));
  EXPECT_EQ(row.at(2), QStringLiteral("9001"));
  EXPECT_EQ(row.at(3), QStringLiteral("REQ"));
  EXPECT_EQ(row.at(4), QStringLiteral("REQ-000123"));
  descriptions.sort();
  // Once sorted into a known order, each description is identified by the account number it
  // mentions.
  EXPECT_TRUE(descriptions.at(0).contains(QStringLiteral("1105"))) << descriptions.join(u'|').toStdString();
  EXPECT_TRUE(descriptions.at(1).contains(QStringLiteral("3101001"))) << descriptions.join(u'|').toStdString();

  // Recorded once, listed (at creation and once more), cleared last.
  const QStringList statements = trace.Texts();
  // On failure the joined statements are printed, showing which step is missing or out of place.
  EXPECT_EQ(pathOf(statements), QStringLiteral("RLLC")) << statements.join(u'|').toStdString();
  // The very last statement of the whole trace must be the clear block, not merely the last one
  // that pathOf kept.
  EXPECT_EQ(statements.last().trimmed(), kClearBlock);
  EXPECT_EQ(sessionCount(kCountRecorded), 0);
  // Both the table and the session's memory of the failed posting are empty afterwards.
  EXPECT_EQ(rememberedInconsistencies(), 0);
  EXPECT_EQ(boxShows.shows(), 0);
  EXPECT_EQ(erro_->sMensagemTecnica, QStringLiteral("anterior"));
  EXPECT_TRUE(responder_.shown().isEmpty());
}

struct MarkerCase {
  const char* text;
  bool accountingPath;
};

TEST_F(ErroTest, OnlyTheExactWordCtbOnlineTakesTheAccountingPathWhichShowsNothingWithoutInconsistencies) {
  // For example, "Erro ao contabilizar:CTB_ONLINE-x" shows the word may sit between punctuation.
  // Lower case or a space in place of the underscore takes the ordinary box path instead.
  const QList<MarkerCase> cases{
      {"ORA-20100: falha na CTB_ONLINE do documento", true},
      {"CTB_ONLINE", true},
      {"Erro ao contabilizar:CTB_ONLINE-x", true},
      {"ORA-20100: falha na ctb_online do documento", false},
      {"CTB ONLINE", false},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isAccountingPostingError(QString::fromUtf8(c.text)), c.accountingPath);
    erro_->sMensagemTecnica = QStringLiteral("anterior");
    ShowCounter boxShows(*erro_, true);
    bool listed = false;
    // The form is not required to open, because no case expects it. With nothing recorded, the
    // accounting path lists no rows and shows no form.
    whenModal<Form>([&](Form& form) { listed = true; form.done(QDialog::Rejected); }, false);
    db::TraceRecorder trace;
    raise(std::make_exception_ptr(ui::UserError(QString::fromUtf8(c.text))));
    EXPECT_FALSE(listed);
    EXPECT_EQ(pathOf(trace.Texts()), c.accountingPath ? QStringLiteral("RLLC") : QString());
    // On the accounting path the box stays closed. On the ordinary path it is shown once and the
    // counter closes it at once.
    EXPECT_EQ(boxShows.shows(), c.accountingPath ? 0 : 1);
    EXPECT_EQ(erro_->sMensagemTecnica, c.accountingPath ? QStringLiteral("anterior") : QString::fromUtf8(c.text));
    // Replacing the parent deletes this case's poller, which would otherwise keep polling for up
    // to five seconds into the next case.
    watchers_ = std::make_unique<QObject>();  // no poller outlives its case
  }
  EXPECT_TRUE(responder_.shown().isEmpty());
}

TEST_F(ErroTest, TheCleanUpRunsAlsoWhenListingTheInconsistenciesFails) {
  const std::exception_ptr error = failureOf(kFailingPosting);
  ASSERT_TRUE(error);
  // The form's creation reads the server clock from DUAL, which this search path cannot find.
  hostExec(QStringLiteral(R"(set search_path = "$user", public, pg_catalog)"));
  db::TraceRecorder trace;
  // The listing fails under this search path, yet the clear block must still run and succeed as
  // the last statement.
  raise(error);
  hostExec(QStringLiteral("reset search_path"));

  const QStringList statements = trace.Texts();
  EXPECT_EQ(statements.first().trimmed(), kRecordBlock);
  EXPECT_EQ(statements.last().trimmed(), kClearBlock);
  EXPECT_TRUE(trace.Entries().last().succeeded);
  // The statement before the clear is the failed one, so the clear-up follows the failure
  // directly.
  EXPECT_FALSE(trace.Entries().at(trace.Entries().size() - 2).succeeded);
  EXPECT_EQ(sessionCount(kCountRecorded), 0);
  EXPECT_EQ(rememberedInconsistencies(), 0);
  // The presenter's own failure leaves the error to the application's plain error box.
  EXPECT_EQ(responder_.texts(), QStringList{errorText(error)});
}

// Report tests start from the failing posting's two rows plus a third inserted here, with a later
// date and a long description. The form is then created directly, not through the presenter.
class InconsistenciaReportTest : public ErroTest {
 protected:
  void SetUp() override {
    ErroTest::SetUp();
    ASSERT_TRUE(failureOf(kFailingPosting));
    ASSERT_FALSE(failureOf(kRecordBlock));
    // The description is "palavra " repeated 40 times (320 characters) followed by
    // FINAL-DA-DESCRICAO, 338 characters in all. That is longer than the grid's 250, so it shows
    // whether printing keeps the end.
    hostExec(QStringLiteral(R"(insert into "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO"
        ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
        values (5, oracle.sysdate() + 1, 77, 'NF', 'NF-77', repeat('palavra ', 40) || 'FINAL-DA-DESCRICAO'))"));
    form_.reset(forms::createForm<Form>());
    // With ZAVIK_KEEP_PDF set, the directory is kept and print writes the PDF path to stderr.
    dir_.setAutoRemove(qEnvironmentVariableIsEmpty("ZAVIK_KEEP_PDF"));  // to look at the pages
  }
  void TearDown() override {
    form_.reset();
    ErroTest::TearDown();
  }

  QString print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir_.filePath(QStringLiteral("inconsistencias.pdf"));
    printer.setOutputFileName(path);
    if (!dir_.autoRemove()) std::cerr << path.toStdString() << '\n';
    // The form prints to the PDF printer only while Printer points at it. The pointer is cleared
    // before the local printer goes out of scope.
    form_->Printer = &printer;
    form_->B_Imprime->click();
    form_->Printer = nullptr;
    return pdfText(path);
  }

  QTemporaryDir dir_;
  std::unique_ptr<Form> form_;
};

TEST_F(InconsistenciaReportTest, TheGridCutsTheDescriptionAt250CharactersAndCountsTheRows) {
  // Three rows: the two the posting recorded and the one inserted in SetUp.
  ASSERT_EQ(form_->cxGrid1->rowCount(), 3);
  EXPECT_EQ(form_->cxGrid1->footerText(0), QStringLiteral("Total:3"));
  const QString longest = form_->cxGrid1->cellText(2, 5);  // the newest date is the last row
  // The grid shows 250 of the 338 characters, so the cut falls before FINAL-DA-DESCRICAO.
  EXPECT_EQ(longest.size(), 250);
  EXPECT_TRUE(longest.startsWith(QStringLiteral("palavra palavra")));
  EXPECT_EQ(form_->B_Imprime->text(), QStringLiteral("&Imprime"));
  EXPECT_EQ(form_->B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
}

TEST_F(InconsistenciaReportTest, TheReportPrintsTheCompanyThePeriodAndEveryWholeDescription) {
  // The expected period uses the server's date on both ends, as the form built it.
  const QString today = session::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
  const QString company = adminValue(
      QStringLiteral(R"(select upper("RAZAO_SOCIAL") from "ZAVIK_FIS"."EMPRESA" where "CODIGO_EMPRESA" = 5)"));
  EXPECT_EQ(form_->sEmpresaContabil, company);
  EXPECT_EQ(form_->sPeriodoContabil, today + QStringLiteral(" a ") + today);

  const QString text = print();
  QStringList lines;
  // Each line's whitespace is collapsed, so pdftotext's layout spacing does not affect the
  // comparisons.
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) lines << line.simplified();
  const std::string all = lines.join(u'|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Relação Inconsistências Contabilização"))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("Empresa: ") + company)) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("Período: ") + today + QStringLiteral(" a ") + today)) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("Empresa Data Chave Espécie Documento Descrição"))) << all;
  EXPECT_TRUE(text.contains(QStringLiteral("REQ-000123")));
  EXPECT_TRUE(text.contains(QStringLiteral("NF-77")));
  EXPECT_TRUE(text.contains(QStringLiteral("FINAL-DA-DESCRICAO"))) << "the memo prints the whole description";
  // Exactly 40 occurrences means the long description printed whole, and only once.
  EXPECT_EQ(text.count(QStringLiteral("palavra")), 40);
  // The footer carries the print time, so only its shape is checked. It must appear on exactly one
  // line.
  const QRegularExpression footer(
      QStringLiteral("^Zavik - Sistemas Corporativos - RB Emissão: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d Pag\\.: 1$"));
  EXPECT_EQ(lines.filter(footer).size(), 1) << all;
}

}  // namespace
}  // namespace zavik::forms::testing
