#include "search/ui/valuebox.h"

#include "search/ui/valuelistmodel.h"
#include "util/core/cellmarkup.h"
#include "util/core/sametext.h"
#include "widgets/itemroles.h"
#include "widgets/markeditemdelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

QColor ColorUnique()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor ColorWindow()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor colorOf(ValueState state)
{
    switch (state) {
    case ValueState::Chosen: return ColorChoose;
    case ValueState::Unique: return ColorUnique();
    case ValueState::Offered: break;
    }
    return ColorWindow();
}

ValueBox::ValueBox(bool simpleStyle, QWidget *parent)
    : QComboBox(parent), m_simple(simpleStyle), m_model(new ValueListModel(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The text is what the user typed: no inline completion that would change it.
    setCompleter(nullptr);
    setModel(m_model);
    setMaxVisibleItems(30);
    // Long lists (tens of thousands of values) open at once with rows of one height.
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
    setItemDelegate(new widgets::MarkedItemDelegate(markup::Lines::Joined, this));
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        // A typed text is one value, read as typed.
        m_several.clear();
        m_asValue = false;
        userChange();
    });
    view()->viewport()->installEventFilter(this);
    // Letting go of Ctrl ends picking several values: the drop-down closes.
    view()->installEventFilter(this);
    view()->window()->installEventFilter(this);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_marked = m_model->index(index, 0).data(widgets::MarkedTextRole).toString();
        m_several.clear();
        // An entry picked is a value; the box announcing a typed text once more (it
        // matches an entry) leaves the text read as it was typed.
        if (!(isChosen() && text() == m_acted))
            m_asValue = true;
        userChange();
    });
    applyColor();
}

void ValueBox::setState(ValueState state)
{
    m_state = state;
    applyColor();
}

void ValueBox::applyColor()
{
    // Every group, so that a disabled box still shows its state.
    const QColor colour = colorOf(m_state);
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, colour);
        pal.setColor(group, QPalette::Button, colour);
    }
    setPalette(pal);
    lineEdit()->setPalette(pal);
    update();
}

QString ValueBox::text() const
{
    const QString shown = currentText();
    return !m_marked.isEmpty() && shown == markup::plain(m_marked) ? m_marked : shown;
}

void ValueBox::setText(const QString &t, bool asValue)
{
    m_several.clear();
    m_asValue = asValue;
    m_acted = t;
    m_marked = t;
    lineEdit()->setText(markup::plain(t));
}

QStringList ValueBox::chosenValues() const
{
    if (!isChosen())
        return {};
    return m_several.size() > 1 ? m_several : QStringList{text()};
}

void ValueBox::setChosenValues(const QStringList &values, bool asValues)
{
    if (values.size() <= 1) {
        setText(values.value(0), asValues);
        return;
    }
    m_asValue = asValues;
    QStringList shown;
    for (const QString &v : values)
        shown << markup::plain(v);
    const QString joined = shown.join(QStringLiteral(" o "));
    m_acted = joined;
    m_marked.clear();
    lineEdit()->setText(joined);
    m_several = values;
}

QStringList ValueBox::toggledValues(const QString &value) const
{
    QStringList values = chosenValues();
    values.removeAll(QString());
    const qsizetype before = values.size();
    values.removeIf([&value](const QString &v) { return util::SameText(v, value); });
    if (values.size() == before)
        values << value;
    return values;
}

bool ValueBox::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+click in the drop-down adds the value to the choice, or takes it out.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex at = view()->indexAt(mouse->position().toPoint());
        if (at.isValid() && (mouse->modifiers() & Qt::ControlModifier)) {
            // The drop-down stays open for the next value while Ctrl is held.
            const QStringList values = toggledValues(at.data(widgets::MarkedTextRole).toString());
            m_ctrlPicking = true;
            setChosenValues(values);
            // Always a change, the last value taken out (an empty text) too.
            m_acted = text();
            Q_EMIT changedByUser();
            markChosen();
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease && (watched == view() || watched == view()->window())
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control && m_ctrlPicking) {
        hidePopup();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ValueBox::userChange()
{
    // The combo box announces a typed text that matches an entry once more when it
    // loses the focus (and an entry picked again is announced too): only a new text,
    // or a text whose choice has been dropped meanwhile, is a change.
    const QString t = text();
    if (t == m_acted && isChosen())
        return;
    m_acted = t;
    Q_EMIT changedByUser();
}

QStringList ValueBox::items() const
{
    return m_model->texts();
}

void ValueBox::setItems(const QStringList &items)
{
    const QString keep = currentText();
    m_model->setTexts(items);
    // A reset model would otherwise put its first entry into the box.
    setCurrentIndex(-1);
    lineEdit()->setText(keep);
}

void ValueBox::setOffered(const OfferedValues &values)
{
    const QString keep = currentText();
    if (!m_model->setOffered(values))
        return;
    setCurrentIndex(-1);
    lineEdit()->setText(keep);
}

bool ValueBox::offers(const OfferedValues &values) const
{
    return m_model->offers(values);
}

const OfferedValues &ValueBox::offered() const
{
    return m_model->offered();
}

void ValueBox::setCountsShown(bool shown)
{
    m_model->setCountsShown(shown);
}

void ValueBox::showPopup()
{
    if (m_simple)
        return;
    m_ctrlPicking = false;
    markChosen();
    QComboBox::showPopup();
}

void ValueBox::hidePopup()
{
    m_ctrlPicking = false;
    QComboBox::hidePopup();
}

void ValueBox::markChosen()
{
    m_model->setChosen(isChosen(), chosenValues());
}

void ValueBox::paintEvent(QPaintEvent *event)
{
    if (!m_simple) {
        QComboBox::paintEvent(event);
        return;
    }
    // The simple style: a plain edit frame, no arrow.
    QPainter p(this);
    QStyleOptionFrame opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
}

bool ValueBox::event(QEvent *event)
{
    const bool done = QComboBox::event(event);
    // The combo box places its edit field beside the arrow again at these moments.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutRequest:
        if (m_simple)
            placeSimpleEdit();
        break;
    default:
        break;
    }
    return done;
}

void ValueBox::placeSimpleEdit()
{
    const int f = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    lineEdit()->setGeometry(rect().adjusted(f + 1, f, -f - 1, -f));
}
