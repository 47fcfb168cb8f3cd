#pragma once
// The program's modal message boxes: information and error with OK, confirmation
// with Yes and No where No is the default; the text always plain, never markup.
// Tests may answer them through a hook instead of showing them.
#include <QString>
#include <functional>

class QWidget;

namespace msg {

enum class Kind { Information, Confirmation, Error };

// Returns true for Yes (confirmations); information and error boxes return true.
bool show(QWidget *parent, Kind kind, const QString &text);
inline void information(QWidget *parent, const QString &text) { show(parent, Kind::Information, text); }
inline void error(QWidget *parent, const QString &text) { show(parent, Kind::Error, text); }
inline bool confirm(QWidget *parent, const QString &text) { return show(parent, Kind::Confirmation, text); }
// True when `path` is free, or when the user agrees to replace the file there.
bool replaceAllowed(QWidget *parent, const QString &path);

// When set, boxes are not shown: the hook sees each one and gives the answer.
using Hook = std::function<bool(Kind, const QString &)>;
void setHook(Hook hook);

// The tablet aspect: every box's buttons a finger wide and high.
void setForFingers(bool on);

} // namespace msg
