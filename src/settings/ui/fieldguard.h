#pragma once
// Every field of the configuration panel is one line of the positional file: line
// breaks are kept out however the text arrives (typed, pasted, dropped, set), and
// a numeric field takes only what the loader can read back.
class QLineEdit;

void guardTextField(QLineEdit *edit);
void guardNumberField(QLineEdit *edit);
