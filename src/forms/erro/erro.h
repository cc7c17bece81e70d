#pragma once
// The error presenter. Every error that no screen handled reaches Translate (it is the
// application's exception handler): the raw text goes to the server, which turns it into
// a message for the user, shown in a small borderless box over the window that failed, with
// an OK button and a button that copies the technical text. An error of the online accounting posting (its text carries
// "CTB_ONLINE") lists the inconsistencies the server recorded instead, then clears them.
//
//   auto* erro = new TF_Erro;                       // once, at start-up
//   ui::Application::instance().OnException = erro->ExceptionHandler();
#include <QDialog>
#include <QString>

#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace zavik::forms {

class TF_Erro : public QDialog {
  Q_OBJECT

 public:
  explicit TF_Erro(QWidget* parent = nullptr);
  ~TF_Erro() override;

  QLabel* Image1;  // background artwork, fills the box
  QLabel* Image2;  // the icon beside the message
  QPlainTextEdit* Memo1;
  QPushButton* SpeedButton1;  // OK
  QPushButton* B_Copiar;      // copies the technical text, as the menu item does
  QMenu* PopupMenu1;
  QAction* Copiarinformaestcnicas1;
  QAction* Fechar1;  // Enter

  // The raw text of the last error shown.
  QString sMensagemTecnica;

  // Handles one unhandled error. The sender is not used. When the server cannot give the
  // message, the box shows the raw text. Errors of the accounting path go on to the caller,
  // after the recorded inconsistencies were cleared; so does an error that arrives while
  // the box is already open (the application then shows it in a plain error box).
  void Translate(QObject* sender, std::exception_ptr error);

  // What the application's OnException is pointed at; does nothing once the box is gone.
  std::function<void(std::exception_ptr)> ExceptionHandler();

  // Memo1's lines, each ended by a carriage return and a line feed (empty for no line).
  QString MemoText() const;

  // The text "Copiar informações técnicas" puts on the clipboard.
  QString TechnicalInformation() const;

  void SpeedButton1Click();
  void Copiarinformaestcnicas1Click();

 private:
  void showMessage(const QString& rawText);
  QString userMessageFor(const QString& rawText);
  void handleAccountingPosting();
  void listInconsistencies();
  void centerOnFailingWindow(QWidget* failing);
  void retranslateUi();

 protected:
  void changeEvent(QEvent* event) override;
};

// The error text Translate works with: a user error's message, a standard exception's text.
QString errorText(std::exception_ptr error);

// Whether the error comes from the online accounting posting (case-sensitive).
bool isAccountingPostingError(const QString& text);

}  // namespace zavik::forms
