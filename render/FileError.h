// How a save names what went wrong: "What "file": reason", the file's name shortened so a
// message stays one readable line.
#pragma once

#include <QString>
#include <string>

// "What "FileName": Reason", the name's middle cut out when it is long.
std::string FileErrorMessage(const QString& What, const QString& FileName, const QString& Reason);

// The same with the system's text for Error (EIO for 0: a failure that gave no reason).
std::string FileErrorMessage(const QString& What, const QString& FileName, int Error);

// Raise EOverflow with the message.
[[noreturn]] void FailOnFile(const QString& What, const QString& FileName, const QString& Reason);
[[noreturn]] void FailOnFile(const QString& What, const QString& FileName, int Error);
