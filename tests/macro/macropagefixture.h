#pragma once
// A macro page in a private world: macro files and MACRO_LIST written by the test, the page shown
// on the offscreen platform, its buttons found by object name, and message boxes and file dialogs
// answered from queues. A message box that the test queued no answer for is answered No at once
// and recorded: the test fails at its checks, and its log quotes the box.

#include "macro/macrodialog.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "support/shownnotice.h"
#include "support/testenv.h"
#include "widgets/mivofiledialog.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <memory>

// Events written as short tokens: "k4" key press of usage 4, "K4" its release, "b1" button press
// of mask 1, "B1" its release, "d3" a delay of 3 units, "m<H>.<L>" a move, "t<type>.<H>.<L>" any.
inline std::vector<MacroEvent> events(const QString& text)
{
    std::vector<MacroEvent> out;
    for (const QString& t : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList v = t.mid(1).split(QLatin1Char('.'));
        const uint8_t a = uint8_t(v.value(0).toInt());
        switch (t.at(0).toLatin1()) {
        case 'k': out.push_back({MacroKeyPress, 0, a}); break;
        case 'K': out.push_back({MacroKeyRelease, 0, a}); break;
        case 'b': out.push_back({MacroButtonPress, 0, a}); break;
        case 'B': out.push_back({MacroButtonRelease, 0, a}); break;
        case 'd': out.push_back({MacroDelay, 0, a}); break;
        case 'm': out.push_back({MacroMove, a, uint8_t(v.value(1).toInt())}); break;
        default: out.push_back({a, uint8_t(v.value(1).toInt()), uint8_t(v.value(2).toInt())}); break;
        }
    }
    return out;
}

inline QString tokens(const std::vector<MacroEvent>& list)
{
    QStringList out;
    for (const MacroEvent& e : list) {
        switch (e.type) {
        case MacroKeyPress: out << QStringLiteral("k%1").arg(e.L); break;
        case MacroKeyRelease: out << QStringLiteral("K%1").arg(e.L); break;
        case MacroButtonPress: out << QStringLiteral("b%1").arg(e.L); break;
        case MacroButtonRelease: out << QStringLiteral("B%1").arg(e.L); break;
        case MacroDelay: out << (e.H ? QStringLiteral("t6.%1.%2").arg(e.H).arg(e.L) : QStringLiteral("d%1").arg(e.L)); break;
        case MacroMove: out << QStringLiteral("m%1.%2").arg(e.H).arg(e.L); break;
        default: out << QStringLiteral("t%1.%2.%3").arg(e.type).arg(e.H).arg(e.L); break;
        }
    }
    return out.join(QLatin1Char(' '));
}

inline QString macroPath(const QString& name)
{
    return macroDirPath() + name + QStringLiteral(".MSMACRO");
}

inline QVariant macroKey(const QString& name, const QString& key)
{
    const QSettings s(macroPath(name), QSettings::IniFormat);
    return s.value(QStringLiteral("Setting/") + key);
}

class MacroPageFixture {
public:
    explicit MacroPageFixture(double scale = 1.0)
        : env(TestEnv::WithShippedFiles)
    {
        setUiScale(scale);
        currentLanguageIndex = 0;
        MivoMessageBox::clearTestAnswers();
        MivoMessageBox::setAnswerUnqueuedForTest(true);
        MivoFileDialog::clearTestAnswers();
    }
    ~MacroPageFixture()
    {
        page.reset();
        MivoMessageBox::setAnswerUnqueuedForTest(false);
        MivoMessageBox::clearTestAnswers();
        MivoFileDialog::clearTestAnswers();
        setUiScale(1.0);
    }

    void writeMacro(const QString& name, const QString& list, int delayType = 1)
    {
        MacroFileOptions o;
        o.delayType = delayType;
        o.defaultDelay = 10;
        o.loopTime = 1;
        QVERIFY(writeMacroFile(name, o, events(list)));
    }
    // The list in key order; "" leaves a key free.
    void listMacros(const QStringList& names)
    {
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(writeMacroListEntry(i, names[i]));
    }

    MacroDialog* open()
    {
        page = std::make_unique<MacroDialog>();
        setScaledGeometry(page.get(), uiScale(), 0, 0, 665, 467);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            qWarning("page not exposed");
        return page.get();
    }

    MivoPushButton* button(const char* name) const
    {
        return page->findChild<MivoPushButton*>(QLatin1String(name));
    }
    QCheckBox* box(const char* name) const { return page->findChild<QCheckBox*>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) const { return page->findChild<QLineEdit*>(QLatin1String(name)); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void clickBox(const char* name) const
    {
        QCheckBox* b = box(name);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
    }

    QString table() const { return tokens(page->tableEvents()); }
    int current() const
    {
        const QModelIndex i = page->actionTable()->selectionModel()->currentIndex();
        return i.isValid() ? i.row() : -1;
    }
    void setCurrent(int row) const
    {
        if (row < 0)
            page->actionTable()->selectionModel()->clearCurrentIndex();
        else
            page->actionTable()->selectRow(row);
    }
    QStringList listNames() const
    {
        QStringList names;
        for (int i = 0; i < page->macroList()->count(); ++i) {
            QListWidgetItem* item = page->macroList()->item(i);
            const auto* cb = qobject_cast<QCheckBox*>(page->macroList()->itemWidget(item));
            names << (item->text().isEmpty() && cb ? QStringLiteral("[%1]").arg(cb->text()) : item->text());
        }
        return names;
    }
    QStringList storedList() const
    {
        QStringList names = readMacroList();
        while (!names.isEmpty() && names.last().isEmpty())
            names.removeLast();
        return names;
    }
    // The message boxes shown since the last call, each as shownNotice writes it.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MivoMessageBox::Shown& s : MivoMessageBox::takeShownForTest())
            texts << shownNotice(s);
        return texts;
    }

    TestEnv env;
    std::unique_ptr<MacroDialog> page;
};
