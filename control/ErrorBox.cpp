#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

TErrorBoxPresenter& Presenter() {
  static TErrorBoxPresenter Instance;
  return Instance;
}

QString& Title() {
  static QString Instance;
  return Instance;
}

}  // namespace

void SetApplicationTitle(const QString& NewTitle) { Title() = NewTitle; }

QString ApplicationTitle() { return Title(); }

QString ErrorBoxText(const QString& Message) {
  if (!Message.isEmpty() && Message.back() > QChar(u'.')) return Message + u'.';
  return Message;
}

void ShowErrorBox(const QString& Message) {
  const QString Caption = ApplicationTitle();
  const QString Text = ErrorBoxText(Message);
  if (Presenter()) {
    Presenter()(Caption, Text);
    return;
  }
  QMessageBox Box(QMessageBox::Critical, Caption, Text, QMessageBox::Ok,
                  QApplication::activeWindow());
  Box.exec();
}

void SetErrorBoxPresenter(TErrorBoxPresenter NewPresenter) { Presenter() = std::move(NewPresenter); }
