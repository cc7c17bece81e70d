#include "forms/erro/erro.h"

#include "forms/erro/processar_contabilizacao_inconsistencia.h"

#include "platform/db/query.h"
#include "forms/form_parts.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "session/database_routines.h"

#include <QCoreApplication>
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
#include <QPushButton>
#include <QEvent>

#include <algorithm>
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

  // Real buttons: OK closes, "Copiar" puts the technical text on the clipboard for the
  // support, without a hidden right-click menu.
  SpeedButton1 = new QPushButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setIcon(ui::toolIcon(ui::ToolIcon::Ok));
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->setDefault(true);
  SpeedButton1->setGeometry(kWidth - 16 - 90, kHeight - 14 - 30, 90, 30);
  B_Copiar = new QPushButton(this);
  B_Copiar->setObjectName(QStringLiteral("B_Copiar"));
  B_Copiar->setIcon(ui::toolIcon(ui::ToolIcon::Copy));
  B_Copiar->setGeometry(96, kHeight - 14 - 30, kWidth - 96 - 16 - 90 - 10, 30);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copiarinformaestcnicas1 = forms::addMenuItem(PopupMenu1, QStringLiteral("Copiarinformaestcnicas1"), QString());
  Fechar1 = forms::addMenuItem(PopupMenu1, QStringLiteral("Fechar1"), QString(), forms::enterShortcut());
  addAction(Fechar1);  // Enter closes the box wherever the focus is

  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
  connect(SpeedButton1, &QAbstractButton::clicked, this, ui::guarded(this, &TF_Erro::SpeedButton1Click));
  connect(Fechar1, &QAction::triggered, this, ui::guarded(this, &TF_Erro::SpeedButton1Click));
  connect(Copiarinformaestcnicas1, &QAction::triggered, this,
          ui::guarded(this, &TF_Erro::Copiarinformaestcnicas1Click));
  connect(B_Copiar, &QAbstractButton::clicked, this, ui::guarded(this, &TF_Erro::Copiarinformaestcnicas1Click));
  retranslateUi();
}

// The box lives as long as the library: its texts follow every change of the language.
void TF_Erro::retranslateUi() {
  setWindowTitle(QCoreApplication::translate("TF_Erro", "Mensagem"));
  SpeedButton1->setText(QCoreApplication::translate("TF_Erro", "&OK"));
  B_Copiar->setText(QCoreApplication::translate("TF_Erro", "&Copiar informações técnicas"));
  Copiarinformaestcnicas1->setText(QCoreApplication::translate("TF_Erro", "Copiar informações técnicas"));
  Fechar1->setText(QCoreApplication::translate("TF_Erro", "Fechar"));
}

void TF_Erro::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QDialog::changeEvent(event);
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
  // The window the user was working in when it failed: the box appears over it.
  const QPointer<QWidget> failing = QApplication::activeWindow();
  sMensagemTecnica = rawText;
  Memo1->setPlainText(userMessageFor(rawText));
  centerOnFailingWindow(failing);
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

void TF_Erro::centerOnFailingWindow(QWidget* failing) {
  QRect area;
  if (failing && failing != this && failing->isVisible()) {
    area = failing->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isEmpty()) return;
  QRect frame(QPoint(), size());
  frame.moveCenter(area.center());
  // Whole on the screen, also over a window partly off it.
  if (const QScreen* screen = QGuiApplication::screenAt(area.center()); screen) {
    const QRect visible = screen->availableGeometry();
    frame.moveLeft(std::clamp(frame.left(), visible.left(), std::max(visible.left(), visible.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), visible.top(), std::max(visible.top(), visible.bottom() - frame.height())));
  }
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
