#include "forms/erro/erro.h"

#include "forms/erro/processar_contabilizacao_inconsistencia.h"

#include "platform/db/query.h"
#include "forms/form_parts.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "session/database_routines.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

#include <memory>

namespace zavik::forms {
using namespace session;  // the data module and the utility routines

namespace {

constexpr int kWidth = 479;
constexpr int kHeight = 208;
const QString kLineEnd = QStringLiteral("\r\n");

const QString kAccountingMarker = QStringLiteral("CTB_ONLINE");

// The blocks are one line each: their parts are joined with nothing between them.
const QString kRecordInconsistencies = QStringLiteral("BEGIN") +
                                       QStringLiteral("  ZAVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                                       QStringLiteral("END;");
const QString kClearInconsistencies = QStringLiteral("BEGIN") +
                                      QStringLiteral("  ZAVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                                      QStringLiteral("  DELETE ZAVIK_FIS.INCONSISTENCIA_CONTABILIZACAO;") +
                                      QStringLiteral("END;");

void execute(QObject* owner, const QString& block) { OwnQuery({block}, owner)->ExecSQL(); }

// The artwork behind the box: white, a soft blue band down the left under the icon, and a
// thin frame, since the box has no border of its own.
QPixmap backgroundArtwork() {
  QPixmap picture(kWidth, kHeight);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QLinearGradient band(0, 0, 96, 0);
  band.setColorAt(0, QColor(214, 228, 245));
  band.setColorAt(1, Qt::white);
  painter.fillRect(QRect(0, 0, 96, kHeight), band);
  painter.setPen(QColor(120, 140, 170));
  painter.drawRect(QRect(0, 0, kWidth - 1, kHeight - 1));
  return picture;
}

}  // namespace

QString errorText(std::exception_ptr error) { return ui::describeException(error); }

bool isAccountingPostingError(const QString& text) { return text.contains(kAccountingMarker, Qt::CaseSensitive); }

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_Erro"));
  setWindowTitle(tr("Mensagem"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, kWidth, kHeight);
  Image1->setPixmap(backgroundArtwork());

  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(24, 24, 48, 48);
  Image2->setPixmap(ui::themedIcon(QStringLiteral("dialog-error"), QStyle::SP_MessageBoxCritical).pixmap(48, 48));

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(96, 20, kWidth - 96 - 16, 132);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(tr("&OK"));
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  SpeedButton1->setGeometry(kWidth - 16 - 80, kHeight - 16 - 28, 80, 28);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copiarinformaestcnicas1 = forms::addMenuItem(PopupMenu1, QStringLiteral("Copiarinformaestcnicas1"),
                                               tr("Copiar informações técnicas"));
  Fechar1 = forms::addMenuItem(PopupMenu1, QStringLiteral("Fechar1"), tr("Fechar"), forms::enterShortcut());
  addAction(Fechar1);  // Enter closes the box wherever the focus is

  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
  connect(SpeedButton1, &QAbstractButton::clicked, this, ui::guarded(this, &TF_Erro::SpeedButton1Click));
  connect(Fechar1, &QAction::triggered, this, ui::guarded(this, &TF_Erro::SpeedButton1Click));
  connect(Copiarinformaestcnicas1, &QAction::triggered, this,
          ui::guarded(this, &TF_Erro::Copiarinformaestcnicas1Click));
}

TF_Erro::~TF_Erro() = default;

std::function<void(std::exception_ptr)> TF_Erro::ExceptionHandler() {
  return [box = QPointer<TF_Erro>(this)](std::exception_ptr error) {
    if (box) box->Translate(nullptr, error);
  };
}

void TF_Erro::Translate(QObject* /*sender*/, std::exception_ptr error) {
  if (!error || ui::isSilentAbort(error)) return;
  // Not re-entered: an error raised while the box is open goes back to the application.
  if (isVisible()) std::rethrow_exception(error);
  const QString text = errorText(error);
  if (isAccountingPostingError(text))
    handleAccountingPosting();
  else
    showMessage(text);
}

void TF_Erro::showMessage(const QString& rawText) {
  sMensagemTecnica = rawText;
  Memo1->setPlainText(userMessageFor(rawText));
  centerOnScreen();
  exec();
}

// The server's wording of the raw text. Should the server fail to answer (the connection
// is gone, the function is missing), the raw text is better than a second error.
QString TF_Erro::userMessageFor(const QString& rawText) {
  try {
    OwnQuery query({QStringLiteral("select zavik.pkg_erro.mensagem_erro(:1) mensagem from dual")}, this);
    query->ParamByName(QStringLiteral("1"))->SetAsString(rawText);
    query->Open();
    return query->FieldByName(QStringLiteral("mensagem"))->AsString();
  } catch (const std::exception&) {
    return rawText;
  }
}

void TF_Erro::handleAccountingPosting() {
  execute(this, kRecordInconsistencies);
  std::exception_ptr listingFailure;
  try {
    listInconsistencies();
  } catch (...) {
    listingFailure = std::current_exception();
  }
  // The recorded inconsistencies must be gone before the next posting, whatever happened.
  execute(this, kClearInconsistencies);
  if (listingFailure) std::rethrow_exception(listingFailure);
}

void TF_Erro::listInconsistencies() {
  const std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(
      forms::createForm<TF_ProcessarContabilizacaoInconsistencia>());
  form->Q_Inconsistencia->Close();
  form->Q_Inconsistencia->Open();
  if (!form->Q_Inconsistencia->IsEmpty()) form->exec();
}

void TF_Erro::centerOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame(QPoint(), size());
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

QString TF_Erro::MemoText() const {
  QString text = Memo1->toPlainText();
  if (text.isEmpty()) return {};
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (lines.last().isEmpty()) lines.removeLast();  // a final line break ends the last line
  return lines.join(kLineEnd) + kLineEnd;
}

QString TF_Erro::TechnicalInformation() const {
  const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), MemoText(), QString(),
                          QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
  return lines.join(kLineEnd) + kLineEnd;
}

void TF_Erro::Copiarinformaestcnicas1Click() { QGuiApplication::clipboard()->setText(TechnicalInformation()); }

}  // namespace zavik::forms
