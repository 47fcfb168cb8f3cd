/*
 * Keeps the undo history of search choices and words the message shown when a search leaves no
 * article. ChoiceHistory holds the applied choices in m_current and the earlier ones on a stack.
 * applied pushes the previous current, and undo pops the top back into current. noArticleText
 * compares the choices before and after to find the one that emptied the result, then words it
 * through quickText or choiceText with the window's column titles.
 */
#include "search/core/searchchoices.h"

#include "util/core/cellmarkup.h"

namespace search {

void ChoiceHistory::applied(const SearchChoices &now)
{
    // Choice equality ignores its listed values, so a refresh whose choices differ only in their
    // lists adds no step.
    if (now == m_current)
        return;
    m_back.push_back(m_current);
    m_current = now;
}

std::optional<SearchChoices> ChoiceHistory::undo()
{
    if (m_back.empty())
        return std::nullopt;
    // The top step becomes current before it is popped, and the caller receives a copy to apply.
    m_current = std::move(m_back.back());
    m_back.pop_back();
    return m_current;
}

void ChoiceHistory::clear()
{
    m_back.clear();
    m_current = {};
}

namespace {

QString titleOf(const ChoiceNames &names, int col)
{
    // A column out of range, negative included, gives an empty title rather than a bad index.
    return col >= 0 && size_t(col) < names.titles.size() ? names.titles[size_t(col)] : QString();
}

QString quickText(const ChoiceNames &names, int col, const SearchChoices::Quick &q)
{
    return QStringLiteral("Nessun articolo con %1 %2 %3")
        .arg(titleOf(names, col), q.iniziaPer ? QStringLiteral("che inizia per") : QStringLiteral("che contiene"),
             q.text.trimmed());
}

QString choiceText(const ChoiceNames &names, const SearchChoices::Choice &c)
{
    const QString title = titleOf(names, c.col);
    // A typed text is split at its first "<>": "10<>20" reads as "tra 10 e 20". A value picked
    // from the list, or several values, is never split.
    const qsizetype cut = c.asValue || !c.anyOf.isEmpty() ? -1 : c.text.indexOf(QLatin1String("<>"));
    if (cut >= 0)
        return QStringLiteral("Nessun articolo con %1 tra %2 e %3")
            .arg(title, c.text.left(cut).trimmed(), c.text.mid(cut + 2).trimmed());
    const bool contains = c.col >= 0 && size_t(c.col) < names.containment.size() && names.containment[size_t(c.col)];
    return QStringLiteral("Nessun articolo con %1 %2 %3")
        .arg(title, contains ? QStringLiteral("che contiene") : QStringLiteral("="), markup::plain(c.text));
}

} // namespace

QString noArticleText(const SearchChoices &before, const SearchChoices &now, const ChoiceNames &names)
{
    const auto quickAdded = [](const SearchChoices::Quick &was, const SearchChoices::Quick &is) {
        // A quick search counts as added when it is not blank and differs from before, a change of
        // mode alone included.
        return !is.text.trimmed().isEmpty() && !(was == is);
    };
    if (quickAdded(before.codice, now.codice))
        return quickText(names, names.codiceCol, now.codice);
    if (quickAdded(before.produttore, now.produttore))
        return quickText(names, names.produttoreCol, now.produttore);
    for (const SearchChoices::Choice &c : now.params) {
        bool known = false;
        for (const SearchChoices::Choice &b : before.params)
            known = known || b == c;
        if (!known)
            return choiceText(names, c);
    }
    // When nothing was added, the first non-empty choice of now is named, in the same order:
    // codice, produttore, then parameters.
    if (!now.codice.text.trimmed().isEmpty())
        return quickText(names, names.codiceCol, now.codice);
    if (!now.produttore.text.trimmed().isEmpty())
        return quickText(names, names.produttoreCol, now.produttore);
    if (!now.params.empty())
        return choiceText(names, now.params.front());
    return {};
}

} // namespace search
