#include "settings/ui/fieldguard.h"

#include "settings/core/fieldtext.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Typing, pasting, dropping and input methods pass through the validator, which
// drops the line breaks and keeps the cursor where the user left it.
class FieldValidator : public QValidator
{
public:
    FieldValidator(bool number, QObject *parent) : QValidator(parent), m_number(number) {}

    State validate(QString &input, int &pos) const override
    {
        if (config::hasLineBreak(input))
            input = config::withoutLineBreaks(input, &pos);
        if (!m_number)
            return Acceptable;
        switch (config::wholeNumberInput(input)) {
        case config::NumberInput::Acceptable: return Acceptable;
        case config::NumberInput::Intermediate: return Intermediate;
        case config::NumberInput::Invalid: break;
        }
        return Invalid;
    }

private:
    bool m_number;
};

void guard(QLineEdit *edit, bool number)
{
    edit->setValidator(new FieldValidator(number, edit));
    // setText bypasses the validator.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        if (config::hasLineBreak(text))
            edit->setText(config::withoutLineBreaks(text));
    });
}

} // namespace

void guardTextField(QLineEdit *edit)
{
    guard(edit, false);
}

void guardNumberField(QLineEdit *edit)
{
    guard(edit, true);
}
