// The application's one error box: the application title as caption, an error icon, one
// OK button and the message. Every Qt handler that can fail reports through here.
#pragma once

#include <QString>
#include <functional>

// The application title: the caption of the program's message boxes.
void SetApplicationTitle(const QString& Title);
QString ApplicationTitle();

// The message as the box shows it: a period is appended when the last character sorts
// after the period itself (letters and digits do; "!" and '"' do not).
QString ErrorBoxText(const QString& Message);

// Shows ErrorBoxText(Message) in the error box, or hands it to the presenter set below.
void ShowErrorBox(const QString& Message);

// Replaces the modal box by another presenter (tests); an empty function restores the box.
using TErrorBoxPresenter = std::function<void(const QString& Caption, const QString& Text)>;
void SetErrorBoxPresenter(TErrorBoxPresenter Presenter);
