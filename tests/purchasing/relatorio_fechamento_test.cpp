// The closing report of a batch on this program's copy of the demo database, printed to a
// real PDF file and read back with poppler's tools.
#include "lote_fixture.h"

#include "purchasing/relatorio_fechamento.h"

#include "forms/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "support/pdf_reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zavik::purchasing::testing {
namespace {

using test::pdfImageCount;
using test::pdfPages;
using test::pdfText;

constexpr int kLote = 9950;

// One request of the cases' batch (year 2099, company 1, requester 1).
struct Pedido {
  int numero;
  int material;
  const char* quantidade;
  int almoxarifado = 101;
  int tipo = 1;
  int prioridade = 0;
  const char* observacao = "";
  int empresa = 1;
};

QString insertPedido(int lote, const Pedido& pedido) {
  return QStringLiteral(
             "insert into \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" (\"ANO_SOLICITACAO\", \"NUMERO_SOLICITACAO\", "
             "\"ID_SOLICITACAO_LOTE\", \"CODIGO_EMPRESA\", \"DATA\", \"CODIGO_MATERIAL\", \"QUANTIDADE\", \"ORIGEM\", "
             "\"APROVADO\", \"CODIGO_ALMOXARIFADO\", \"TIPO\", \"PRIORIDADE\", \"CODIGO_FUNCIONARIO\", \"OBSERVACAO\", "
             "\"USO_INTERNO\") values (2099, %1, %2, %9, oracle.sysdate(), %3, %4, 'L', 'P', %5, %6, %7, 1, "
             "nullif('%8', ''), 'USO DO LOTE %2');")
      .arg(pedido.numero)
      .arg(lote)
      .arg(pedido.material)
      .arg(QLatin1String(pedido.quantidade))
      .arg(pedido.almoxarifado)
      .arg(pedido.tipo)
      .arg(pedido.prioridade)
      .arg(QString::fromUtf8(pedido.observacao))
      .arg(pedido.empresa);
}

// The line of the page text that holds `needle`; empty when none does.
QString lineWith(const QString& text, const QString& needle) {
  for (const QString& line : text.split(u'\n'))
    if (line.contains(needle)) return line;
  return {};
}

class RelatorioFechamentoTest : public forms::testing::FormsTest {
 public:
  void SetUp() override {
    FormsTest::SetUp();
    removeRows();
    logoHex_ = adminValue(QStringLiteral(
        "select encode(\"LOGOTIPO\", 'hex') from \"ZAVIK_FIS\".\"EMPRESA\" where \"CODIGO_EMPRESA\" = 1"));
    adminExec(insertBatch(kLote, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("LOTE DO RELATORIO")));
    attachAs("DEMO", 1);
    ASSERT_TRUE(dir_.isValid());
  }

  void TearDown() override {
    if (database_ && database_->InTransaction()) database_->Rollback();
    removeRows();
    adminExec(QStringLiteral("update \"ZAVIK_FIS\".\"EMPRESA\" set \"LOGOTIPO\" = decode('%1', 'hex') "
                             "where \"CODIGO_EMPRESA\" = 1")
                  .arg(logoHex_));
    FormsTest::TearDown();
  }

  static void removeRows() {
    adminExec(QStringLiteral("delete from \"ZAVIK_MAT\".\"ORDEM_COMPRA\" where \"ANO_ORDEM_COMPRA\" = 2099;"));
    LoteListTest::removeCaseRows();
  }

  static void addPedidos(int lote, std::initializer_list<Pedido> pedidos) {
    for (const Pedido& pedido : pedidos) adminExec(insertPedido(lote, pedido));
  }

  QString pdfPath() const { return dir_.filePath(QStringLiteral("Relatorio.pdf")); }
  // The names in the output folder (what a failed print may have left behind).
  QStringList folderEntries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_;
  QString logoHex_;
};

TEST_F(RelatorioFechamentoTest, DemoBatchPrintsOnLetterWithItsRequestsHeaderAndFooter) {
  RelatorioFechamento relatorio;
  relatorio.ImprimePdf(1, pdfPath());

  ASSERT_TRUE(QFile::exists(pdfPath()));
  EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Relatorio.pdf")});
  EXPECT_FALSE(relatorio.Q_Relatorio->Active());
  const QSizeF page = test::pdfPageSize(pdfPath());
  EXPECT_NEAR(page.width(), 612, 0.5);   // 215.9 mm
  EXPECT_NEAR(page.height(), 792, 0.5);  // 279.4 mm
  EXPECT_EQ(pdfImageCount(pdfPath()), 1) << "the company logo";

  const QString text = pdfText(pdfPath());
  const QString numero = adminValue(QStringLiteral(
                             "select min(\"ANO_SOLICITACAO\") from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" "
                             "where \"ID_SOLICITACAO_LOTE\" = 1")) +
                         QStringLiteral("/1");
  for (const QString& expected :
       {QStringLiteral("Solicitação de Compra"), QStringLiteral("Chave:"), QStringLiteral("Número"), numero,
        QStringLiteral("Empresa:"), QStringLiteral("(1) METALURGICA ZAVIK S.A."), QStringLiteral("Data:"),
        QStringLiteral("Descrição:"), QStringLiteral("TROCA DE ROLAMENTOS DA PRENSA 02"),
        QStringLiteral("Tipo Solicitação"), QStringLiteral("Aplicação Direta"), QStringLiteral("Almoxarifado"),
        QStringLiteral("101 - ALMOXARIFADO CENTRAL"), QStringLiteral("Solicitante"),
        QStringLiteral("1 - ANA PAULA SOUZA"), QStringLiteral("Ordem Serviço"), QStringLiteral("Prioridade Compra?"),
        QStringLiteral("Uso Interno"), QStringLiteral("PARADA PROGRAMADA"), QStringLiteral("Classif."),
        QStringLiteral("Custo Médio"), QStringLiteral("Ult Compra"), QStringLiteral("Observação"),
        QStringLiteral("Mínimo:"), QStringLiteral("Máximo:"), QStringLiteral("Mês Atual:"),
        QStringLiteral("Mês Anterior:"), QStringLiteral("Solicitações Pendentes:"),
        QStringLiteral("TRESSIVA Software"), QStringLiteral("Usuário: DEMO"), QStringLiteral("Emissão"),
        QStringLiteral("Pag.")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();

  // Each request on its own line: key, request, material, class, brand, quantity, unit,
  // average cost and last price in the Brazilian format, remarks.
  const QString rolamento = lineWith(text, QStringLiteral("ROLAMENTO RIGIDO DE ESFERAS"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("10001 +ROLAMENTO.* X +SKF +4 +PECA +34,11 +33,10 +TROCAR NA"))
                  .match(rolamento)
                  .hasMatch())
      << rolamento.toStdString();
  const QString disco = lineWith(text, QStringLiteral("DISCO DE CORTE 7 POL"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("10018 +DISCO DE CORTE 7 POL +X +10 +PECA +10,47 +0,00"))
                  .match(disco)
                  .hasMatch())
      << disco.toStdString();
  // The stock box under the line: the figures of the request's warehouse.
  const QString estoque = lineWith(text, QStringLiteral("Atual: 204"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Mínimo: 12 +Máximo: 90")).match(estoque).hasMatch())
      << estoque.toStdString();
}

// The header is the batch as its first request carries it: type 1 checks "Estoque", type 2
// "Aplicação Direta", and any priority other than 0 checks "Prioridade Compra?".
TEST_F(RelatorioFechamentoTest, CheckBoxesFollowTypeAndPriorityOfTheFirstRequest) {
  struct Case {
    int tipo;
    int prioridade;
    bool estoque;
    bool aplicacaoDireta;
    bool prioridadeCompra;
  };
  const Case cases[] = {
      {1, 0, true, false, false},
      {1, 1, true, false, true},
      {2, 0, false, true, false},
      {2, 1, false, true, true},
  };
  RelatorioFechamento relatorio;
  int numero = 9500;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "TIPO " << c.tipo << ", PRIORIDADE " << c.prioridade);
    adminExec(QStringLiteral("delete from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" = %1")
                  .arg(kLote));
    // The second request (a later material) says the opposite; the first one rules.
    addPedidos(kLote, {{++numero, 10001, "1", 101, c.tipo, c.prioridade},
                       {++numero, 10018, "1", 101, 3 - c.tipo, 1 - c.prioridade}});
    relatorio.AbreRelatorio(kLote);
    relatorio.RelatorioFechamentoBeforePrint();
    EXPECT_EQ(relatorio.ckbEstoque->Checked(), c.estoque);
    EXPECT_EQ(relatorio.ckbAplicacaoDireta->Checked(), c.aplicacaoDireta);
    EXPECT_EQ(relatorio.ckbPrioridadeCompra->Checked(), c.prioridadeCompra);
    EXPECT_EQ(relatorio.ppNomeUsuario->Caption(), QStringLiteral("Usuário: DEMO"));
  }
}

// Every request of the batch is a row, whatever stock row its material has in the
// request's warehouse; minimum and maximum come from that stock row when it is active, from
// the material record otherwise.
TEST_F(RelatorioFechamentoTest, EveryRequestIsARowWhateverItsStockRow) {
  struct Case {
    const char* what;
    Pedido pedido;
    bool fromStockRow;
  };
  const Case cases[] = {
      {"active stock row in the request's warehouse", {9601, 10001, "4"}, true},
      {"material without any stock row", {9602, 10019, "3"}, false},
      {"stock row only in another warehouse", {9603, 10004, "2", 101}, false},
      {"inactive stock row in the request's warehouse", {9604, 10018, "5", 102}, false},
  };
  for (const Case& c : cases) addPedidos(kLote, {c.pedido});

  RelatorioFechamento relatorio;
  relatorio.AbreRelatorio(kLote);
  db::Query& q = *relatorio.Q_Relatorio;
  EXPECT_EQ(q.RecordCount(), static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(q.Locate(QStringLiteral("NUMERO_SOLICITACAO"), c.pedido.numero));
    const QString source =
        c.fromStockRow ? QStringLiteral("select \"ESTOQUE_MINIMO\" from \"ZAVIK_MAT\".\"ESTOQUE\" where "
                                        "\"CODIGO_MATERIAL\" = %1 and \"CODIGO_ALMOXARIFADO\" = %2")
                             .arg(c.pedido.material)
                             .arg(c.pedido.almoxarifado)
                       : QStringLiteral("select \"ESTOQUE_MINIMO\" from \"ZAVIK_MAT\".\"MATERIAL\" where "
                                        "\"CODIGO_MATERIAL\" = %1")
                             .arg(c.pedido.material);
    const QString expected = adminValue(source);
    const db::Field* minimo = q.FieldByName(QStringLiteral("ESTOQUE_MINIMO"));
    if (expected.isEmpty())
      EXPECT_TRUE(minimo->IsNull());
    else
      EXPECT_DOUBLE_EQ(minimo->AsFloat(), expected.toDouble());
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsInteger(), c.pedido.material);
  }
  // In the order of the material codes.
  q.First();
  QList<int> materiais;
  for (; !q.Eof(); q.Next()) materiais << q.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsInteger();
  EXPECT_EQ(materiais, (QList<int>{10001, 10004, 10018, 10019}));
}

// Consumption is the request's company's, as every other figure of its line: a request of
// company 2 for a material whose own warehouse belongs to company 1 shows company 2's issues.
TEST_F(RelatorioFechamentoTest, ConsumptionIsCountedForTheRequestsCompany) {
  adminExec(insertBatch(kLote + 1, 2, QStringLiteral("oracle.sysdate()"), QStringLiteral("LOTE DA FILIAL")));
  addPedidos(kLote + 1, {{9611, 10001, "1", 201, 1, 0, "", 2}});
  auto saidas = [](int empresa) {
    return adminValue(QStringLiteral("select \"ZAVIK_MAT\".\"SAIDAS\"(10001, date_trunc('month', "
                                     "oracle.sysdate()::timestamp), oracle.sysdate()::timestamp, %1)")
                          .arg(empresa))
        .toDouble();
  };
  ASSERT_NE(saidas(2), saidas(1)) << "the demo data no longer tells the companies apart";

  RelatorioFechamento relatorio;
  relatorio.AbreRelatorio(kLote + 1);
  ASSERT_EQ(relatorio.Q_Relatorio->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(relatorio.Q_Relatorio->FieldByName(QStringLiteral("CONSUMO_MES_ATUAL"))->AsFloat(), saidas(2));
}

// A material bought for 10 000 or more prints its price instead of stopping the report.
TEST_F(RelatorioFechamentoTest, FiveDigitPricesPrint) {
  addPedidos(kLote, {{9701, 10019, "1"}});
  adminExec(QStringLiteral(
      "insert into \"ZAVIK_MAT\".\"ORDEM_COMPRA\" (\"ANO_ORDEM_COMPRA\", \"NUMERO_ORDEM_COMPRA\", "
      "\"CODIGO_EMPRESA\", \"DATA_EMISSAO\", \"FORNECEDOR\", \"SITUACAO\") values (2099, 9701, 1, "
      "oracle.sysdate() - 2, 'FORNECEDOR DO TESTE', 'A');"
      "insert into \"ZAVIK_MAT\".\"ORDEM_COMPRA_ITEM\" (\"ANO_ORDEM_COMPRA\", \"NUMERO_ORDEM_COMPRA\", \"ITEM\", "
      "\"CODIGO_MATERIAL\", \"QUANTIDADE\", \"VALOR_UNITARIO\") values (2099, 9701, 1, 10019, 1, 123456.789);"));
  RelatorioFechamento relatorio;
  relatorio.ImprimePdf(kLote, pdfPath());
  const QString line = lineWith(pdfText(pdfPath()), QStringLiteral("10019"));
  EXPECT_TRUE(line.contains(QStringLiteral("123.456,79"))) << line.toStdString();
}

// The report runs on the library's connection: inside the closing transaction it sees
// what that transaction wrote and nobody committed yet.
TEST_F(RelatorioFechamentoTest, SeesTheOpenTransactionOfTheLibraryConnection) {
  database_->StartTransaction();
  hostExec(insertPedido(kLote, {9801, 10003, "7", 101, 1, 0, "RASCUNHO"}));
  RelatorioFechamento relatorio;
  relatorio.ImprimePdf(kLote, pdfPath());
  EXPECT_TRUE(hostInTransaction());
  EXPECT_TRUE(pdfText(pdfPath()).contains(QStringLiteral("RASCUNHO")));
  database_->Rollback();
}

// A long batch goes on over several pages, each with the batch header, the column
// headings and its own page number; a long remark wraps and pushes the stock box down.
// A request number of six digits is not cut by its column.
TEST_F(RelatorioFechamentoTest, ASixDigitRequestNumberPrintsWhole) {
  addPedidos(kLote, {{990100, 10001, "1"}});
  RelatorioFechamento relatorio;
  relatorio.ImprimePdf(kLote, pdfPath());
  EXPECT_FALSE(lineWith(pdfText(pdfPath()), QStringLiteral("2099/990100")).isEmpty());
}

TEST_F(RelatorioFechamentoTest, LongBatchRepeatsTheHeaderOnEveryPage) {
  const QByteArray longRemark = QByteArray("ENTREGAR NO PORTAO 3 ").repeated(12).trimmed();
  for (int i = 0; i < 24; ++i)
    addPedidos(kLote, {{9900 + i, 10001 + i % 18, "1", 101, 1, 0, i == 0 ? longRemark.constData() : ""}});
  RelatorioFechamento relatorio;
  relatorio.ImprimePdf(kLote, pdfPath());

  const QStringList pages = pdfPages(pdfPath());
  ASSERT_GE(pages.size(), 2);
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "page " << i + 1);
    EXPECT_TRUE(pages[i].contains(QStringLiteral("2099/9950")));
    EXPECT_TRUE(pages[i].contains(QStringLiteral("USO DO LOTE 9950")));
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Custo Médio")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Pag\\. +%1\\b").arg(i + 1)).match(pages[i]).hasMatch());
  }
  EXPECT_EQ(pdfText(pdfPath()).count(QStringLiteral("Solicitações Pendentes:")), 24);
  // Every word of the remark printed (wrapped in its column), none under the stock box.
  EXPECT_EQ(pages[0].count(QStringLiteral("PORTAO")), 12);
}

// A company without a logo, or one whose bytes are no picture, prints without a logo. The
// logo is read once per report object: a later change does not reach it.
TEST_F(RelatorioFechamentoTest, LogoIsReadOnceAndAMissingOrUnreadableOnePrintsNone) {
  addPedidos(kLote, {{9501, 10001, "1"}});
  RelatorioFechamento relatorio;
  relatorio.ImprimePdf(kLote, pdfPath());
  EXPECT_EQ(pdfImageCount(pdfPath()), 1);

  const struct {
    const char* what;
    const char* logo;
  } cases[] = {{"no logo", "null"}, {"not a picture", "'\\x89504e470d0a1a0a00ff'::bytea"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    adminExec(QStringLiteral("update \"ZAVIK_FIS\".\"EMPRESA\" set \"LOGOTIPO\" = %1 where \"CODIGO_EMPRESA\" = 1")
                  .arg(QLatin1String(c.logo)));
    relatorio.ImprimePdf(kLote, pdfPath());
    EXPECT_EQ(pdfImageCount(pdfPath()), 1) << "loaded once, at the first printing";

    RelatorioFechamento novo;
    novo.ImprimePdf(kLote, pdfPath());
    EXPECT_EQ(pdfImageCount(pdfPath()), 0);
    EXPECT_TRUE(pdfText(pdfPath()).contains(QStringLiteral("Solicitação de Compra")));
  }
}

// A path that cannot be written fails with a message naming it, leaves no file there, and
// leaves nothing of its own in the folder.
TEST_F(RelatorioFechamentoTest, UnwritablePathThrowsAndLeavesNoFile) {
  addPedidos(kLote, {{9501, 10001, "1"}});
  const struct {
    const char* what;
    QString path;
  } cases[] = {
      {"folder that does not exist", dir_.filePath(QStringLiteral("nao-existe/Relatorio.pdf"))},
      {"a folder", dir_.path()},
      {"a file under a file", dir_.filePath(QStringLiteral("arquivo/Relatorio.pdf"))},
  };
  QFile blocker(dir_.filePath(QStringLiteral("arquivo")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  RelatorioFechamento relatorio;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      relatorio.ImprimePdf(kLote, c.path);
      ADD_FAILURE() << "no exception";
    } catch (const report::ReportError& error) {
      EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível gravar o relatório de fechamento em \"") +
                                             c.path + u'"'))
          << error.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo(c.path).isFile());
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("arquivo")});
    EXPECT_FALSE(relatorio.Q_Relatorio->Active());
  }
}

// A batch without requests has no report: the error says so, and the file of an earlier
// closing stays as it was.
TEST_F(RelatorioFechamentoTest, BatchWithoutRequestsThrowsAndKeepsTheEarlierFile) {
  QFile earlier(pdfPath());
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("%PDF-1.4 earlier");
  earlier.close();

  RelatorioFechamento relatorio;
  try {
    relatorio.ImprimePdf(kLote, pdfPath());
    ADD_FAILURE() << "no exception";
  } catch (const report::ReportError& error) {
    EXPECT_EQ(error.message(),
              QStringLiteral("O lote 9950 não tem solicitações de compra para o relatório de fechamento."));
  }
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), QByteArray("%PDF-1.4 earlier"));
  EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Relatorio.pdf")});
}

}  // namespace
}  // namespace zavik::purchasing::testing
