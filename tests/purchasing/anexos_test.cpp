// The attachments of a request: stored through their own statement, read back byte for
// byte, written to disk only inside the private temporary folder, the tick written at
// once, deletion asked first, and every bad file refused before anything is stored.
#include "purchasing_fixture.h"

#include "purchasing/anexos.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/speed_button.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zavik::purchasing::testing {
namespace {

class AnexosTest : public PurchasingTest {
 protected:
  // Counts attachment rows through the admin connection, adding a where clause only when one is
  // given.
  static int anexoCount(const QString& where = QString()) {
    return adminValue(QStringLiteral("select count(*) from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA_ANEXOS\"") +
                      (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
  }
  // A file of `size` random bytes in the test's folder.
  QString file(const QString& name, qint64 size) {
    const QString path = folder_.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    // One 1 MiB buffer is refilled with random 32-bit words on each pass, and the last pass writes
    // only the remaining bytes. 2 MiB + 1 byte takes two full blocks and one byte; size 0 writes
    // nothing, leaving an empty file.
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 written = 0; written < size;) {
      const qint64 n = std::min<qint64>(block.size(), size - written);
      auto* words = reinterpret_cast<quint32*>(block.data());
      QRandomGenerator::global()->fillRange(words, block.size() / 4);
      out.write(block.constData(), n);
      written += n;
    }
    return path;
  }
  static QByteArray sha(const QString& path) {
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&in);
    return hash.result().toHex();
  }
  // Adds `path` on the request's page; returns the messages shown.
  void add(Form& f, const QString& path) {
    // Switches to the attachments tab and replaces the OD_Anexos dialog with one that returns
    // path. Clicking add therefore opens no dialog.
    f.PageControl1->setCurrentWidget(f.TabAnexos);
    f.Anexos->OD_Anexos = [path] { return path; };
    QTest::mouseClick(f.Anexos->B_AdicionaAnexo, Qt::LeftButton);
  }
  bool locate(Form& f, const QString& nome) {
    db::Query& q = *f.Anexos->Q_Anexos;
    // Pending edits are posted first. The scan leaves the cursor on the matching record for later
    // calls on the current attachment, and returns false at the end of the query.
    f.Anexos->PostaPendente();
    for (q.First(); !q.Eof(); q.Next())
      if (q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString() == nome) return true;
    return false;
  }

  QTemporaryDir folder_;
};

// 20 × 1024 × 1024 = 20971520 bytes. The stored ANEXO must have this length, and GravaAnexo must
// report this byte count.
TEST_F(AnexosTest, ATwentyMegabyteFileIsStoredAndReadBackByteForByte) {
  const QString path = file(QStringLiteral("desenho.bin"), 20 * 1024 * 1024);
  const QString id = requestId(24);
  const int before = anexoCount();
  QString back = folder_.filePath(QStringLiteral("lido.bin"));
  qint64 written = 0;
  open(id, [&](Form& f) {
    add(f, path);
    ASSERT_TRUE(locate(f, QStringLiteral("desenho.bin")));
    written = f.Anexos->GravaAnexo(back);
    closeDiscarding();
  });
  EXPECT_EQ(anexoCount(), before + 1);
  EXPECT_EQ(written, 20 * 1024 * 1024);
  EXPECT_EQ(sha(back), sha(path));
  // Joins the name, stored length, send-to-supplier tick, user, whether DATA is today, and
  // OBSERVACAO or '-' into one string, so all are checked at once.
  EXPECT_EQ(adminValue(QStringLiteral("select \"NOME_ARQUIVO\" || '|' || length(\"ANEXO\") || '|' || \"ENVIAR_FORNECEDOR\" || '|' || "
                                      "\"USUARIO\" || '|' || (\"DATA\" = trunc(oracle.sysdate())) || '|' || coalesce(\"OBSERVACAO\", '-') "
                                      "from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA_ANEXOS\" where \"NOME_ARQUIVO\" = 'desenho.bin'")),
            QStringLiteral("desenho.bin|20971520|1|DEMO|true|-"));
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

// A request opened with no id is new. Filling three fields and adding a file must store the
// request as well, and the attachment must carry its year and number.
TEST_F(AnexosTest, ANewRequestIsStoredBeforeItsFirstFile) {
  const QString path = file(QStringLiteral("orcamento.pdf"), 1000);
  const int requests = requestCount();
  QString ano, numero;
  open(QVariant(), [&](Form& f) {
    db::Query& q = *f.MainTable;
    q.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(10001);
    q.FieldByName(QStringLiteral("QUANTIDADE"))->SetValue(3);
    q.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(101);
    add(f, path);
    ano = q.FieldByName(QStringLiteral("ANO_SOLICITACAO"))->AsString();
    numero = q.FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsString();
    closeDiscarding();
  });
  EXPECT_EQ(requestCount(), requests + 1);
  EXPECT_EQ(anexoCount(QStringLiteral("\"NOME_ARQUIVO\" = 'orcamento.pdf' and \"ANO_SOLICITACAO\" = %1 and \"NUMERO_SOLICITACAO\" = %2")
                           .arg(ano, numero)),
            1);
}

// stored is the name in the row; written is the file name expected in the private folder.
struct NameCase {
  const char* name;
  QString stored;
  QString written;  // empty: "anexo_<id>"
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class StoredNames : public AnexosTest, public ::testing::WithParamInterface<NameCase> {};

// Inserts attachment 990001 straight into the table and views it, with AbreArquivo replaced so the
// path is recorded instead of opened. It then checks where the file went and what it holds.
TEST_P(StoredNames, AreWrittenInsideThePrivateFolderOnly) {
  const NameCase& c = GetParam();
  const QString id = requestId(24);
  adminExec(QStringLiteral("insert into \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA_ANEXOS\" (\"ID_SOLICITACAO_COMPRA_ANEXOS\", "
                           "\"ANO_SOLICITACAO\", \"NUMERO_SOLICITACAO\", \"NOME_ARQUIVO\", \"ANEXO\") "
                           "select 990001, \"ANO_SOLICITACAO\", \"NUMERO_SOLICITACAO\", %1, 'conteudo'::bytea "
                           "from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_COMPRA\" = %2")
                .arg(forms::sqlStringLiteral(c.stored), id));
  const QString folderPath = anexoFolder();
  // With an empty written name the file is anexo_990001, built from the inserted id.
  const QString expected = QDir(folderPath).filePath(c.written.isEmpty() ? QStringLiteral("anexo_990001") : c.written);
  // A leftover from an earlier run is removed, so the content check reads only this run's file.
  QFile::remove(expected);
  QString opened;
  open(id, [&](Form& f) {
    f.Anexos->AbreArquivo = [&opened](const QString& path) { opened = path; };
    ASSERT_TRUE(locate(f, c.stored));
    QTest::mouseClick(f.Anexos->B_VisualizaAnexo, Qt::LeftButton);
    closeDiscarding();
  });
  // The row is deleted before the checks, so a failing expectation does not leave it behind.
  adminExec(QStringLiteral("delete from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA_ANEXOS\" where \"ID_SOLICITACAO_COMPRA_ANEXOS\" = 990001"));
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(QFileInfo(opened).absolutePath(), QFileInfo(folderPath).absoluteFilePath());
  QFile written(expected);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("conteudo"));
  // The traversal name must not have produced a file two folders above the private folder.
  EXPECT_FALSE(QFileInfo::exists(QDir(folderPath).filePath(QStringLiteral("../../x"))));
  // The private folder must grant no group or other permissions.
  EXPECT_EQ(QFileInfo(folderPath).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                                   QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
            QFile::Permissions());
}

// Only the last path component is kept: ../../x gives x, the backslash path gives y.txt, and
// /etc/passwd gives passwd. .. and pasta/ leave no usable name, so they fall back to anexo_990001.
const NameCase kNames[] = {
    {"parent_folders", QStringLiteral("../../x"), QStringLiteral("x")},
    {"windows_folders", QStringLiteral("..\\..\\Windows\\y.txt"), QStringLiteral("y.txt")},
    {"absolute_path", QStringLiteral("/etc/passwd"), QStringLiteral("passwd")},
    {"only_dots", QStringLiteral(".."), QString()},
    {"ends_in_a_separator", QStringLiteral("pasta/"), QString()},
    {"plain_name", QStringLiteral("foto mancal.jpg"), QStringLiteral("foto mancal.jpg")},
};

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Table, StoredNames, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct BadFileCase {
  const char* name;
  std::function<QString(AnexosTest&, QTemporaryDir&)> make;  // the path the dialog returns
  int maximumMb;
  QString messageStart;
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// Makes file reachable from the kBadFiles lambdas, which are written outside the class. The cast
// is sound because the lambdas are only called with the running BadFiles fixture.
class BadFiles : public AnexosTest, public ::testing::WithParamInterface<BadFileCase> {
 public:
  QString make(const QString& name, qint64 size) { return file(name, size); }
};

TEST_P(BadFiles, AreRefusedWithAMessageAndStoreNothing) {
  const BadFileCase& c = GetParam();
  // Sets the attachment size limit before the form opens.
  config(QStringLiteral("TAMANHO_MAXIMO_ANEXO_MB"), c.maximumMb);
  const QString path = c.make(*this, folder_);
  const int before = anexoCount();
  open(requestId(24), [&](Form& f) {
    add(f, path);
    closeDiscarding();
  });
  // Nothing may be stored, and the refusal must reach the responder as a message.
  EXPECT_EQ(anexoCount(), before);
  ASSERT_FALSE(responder_.shown().isEmpty());
  EXPECT_TRUE(responder_.shown().first().text.startsWith(c.messageStart)) << responder_.shown().first().text.toStdString();
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

// vanished is never created, and a_folder is the temporary folder itself. empty has 0 bytes, and
// larger has 2 MiB + 1 byte, one byte over a 2 MB limit.
const BadFileCase kBadFiles[] = {
    {"vanished", [](AnexosTest&, QTemporaryDir& d) { return d.filePath(QStringLiteral("sumiu.pdf")); }, 50,
     QStringLiteral("O arquivo ")},
    {"a_folder", [](AnexosTest&, QTemporaryDir& d) { return d.path(); }, 50, QStringLiteral("O arquivo ")},
    {"empty", [](AnexosTest& t, QTemporaryDir&) { return static_cast<BadFiles&>(t).make(QStringLiteral("vazio.txt"), 0); },
     50, QStringLiteral("O arquivo ")},
    {"larger_than_the_maximum",
     [](AnexosTest& t, QTemporaryDir&) { return static_cast<BadFiles&>(t).make(QStringLiteral("grande.bin"), 2 * 1024 * 1024 + 1); },
     2, QStringLiteral("O arquivo ")},
};

INSTANTIATE_TEST_SUITE_P(Table, BadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// With a 1 MB limit, the messages come in the order of the adds: the empty file, the 3 MiB file,
// then the missing one.
TEST_F(AnexosTest, MessagesSayWhyAFileWasRefused) {
  config(QStringLiteral("TAMANHO_MAXIMO_ANEXO_MB"), 1);
  const QString vazio = file(QStringLiteral("vazio.txt"), 0);
  const QString grande = file(QStringLiteral("grande.bin"), 3 * 1024 * 1024);
  open(requestId(24), [&](Form& f) {
    add(f, vazio);
    add(f, grande);
    add(f, folder_.filePath(QStringLiteral("sumiu.pdf")));
    closeDiscarding();
  });
  ASSERT_GE(responder_.shown().size(), 3);
  EXPECT_TRUE(responder_.shown()[0].text.contains(QStringLiteral("está vazio (0 bytes)")));
  // 3 MiB may be written as 3,0 or 3.0 MB, depending on the decimal separator.
  EXPECT_TRUE(responder_.shown()[1].text.contains(QStringLiteral("tem 3,0 MB")) ||
              responder_.shown()[1].text.contains(QStringLiteral("tem 3.0 MB")));
  EXPECT_TRUE(responder_.shown()[1].text.contains(QStringLiteral("máximo de 1")));
  EXPECT_TRUE(responder_.shown()[2].text.contains(QStringLiteral("não foi encontrado")));
}

TEST_F(AnexosTest, UntickingSendToSupplierIsStoredAtOnce) {
  const QString id = requestId(24);
  // Every attachment starts ticked, so the click must untick it.
  adminExec(QStringLiteral("update \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA_ANEXOS\" set \"ENVIAR_FORNECEDOR\" = 1"));
  QString during;
  open(id, [&](Form& f) {
    f.PageControl1->setCurrentWidget(f.TabAnexos);
    db::Query& q = *f.Anexos->Q_Anexos;
    ASSERT_FALSE(q.IsEmpty());
    const QString anexo = q.FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))->AsString();
    const bool ticked = f.Anexos->chkEnviaFornecedor->isChecked();
    QTest::mouseClick(f.Anexos->chkEnviaFornecedor, Qt::LeftButton, {}, QPoint(5, 5));
    // Read from the database while the form is still open, so the value shows the tick was written
    // without saving the request. The suffix records the tick state before the click.
    during = adminValue(QStringLiteral("select \"ENVIAR_FORNECEDOR\" from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA_ANEXOS\" "
                                       "where \"ID_SOLICITACAO_COMPRA_ANEXOS\" = ") + anexo) +
             (ticked ? QStringLiteral(" was 1") : QStringLiteral(" was 0"));
    closeDiscarding();
  });
  EXPECT_EQ(during, QStringLiteral("0 was 1"));
}

TEST_F(AnexosTest, DeletingAsksFirst) {
  const QString id = requestId(24);
  const int before = anexoCount();
  open(id, [&](Form& f) {
    f.PageControl1->setCurrentWidget(f.TabAnexos);
    // The first click is answered No and must delete nothing. The second is answered Yes and
    // removes one attachment, so two confirmations are shown and the count drops by one.
    responder_.answer(ui::MessageButton::No);
    QTest::mouseClick(f.Anexos->B_ExcluiAnexo, Qt::LeftButton);
    responder_.answer(ui::MessageButton::Yes);
    QTest::mouseClick(f.Anexos->B_ExcluiAnexo, Qt::LeftButton);
    closeDiscarding();
  });
  EXPECT_EQ(responder_.shown().size(), 2);
  EXPECT_EQ(responder_.shown().first(), (ui::ShownMessage{ui::MessageKind::Confirmation, QStringLiteral("Deseja excluir o arquivo?")}));
  EXPECT_EQ(anexoCount(), before - 1);
}

}  // namespace
}  // namespace zavik::purchasing::testing
