#pragma once
// What every test function of the performance pages starts from: a private world (fresh
// application and per-user directories holding the shipped files) at UI scale 1.0, and the two
// scales the pages are laid out at.

#include "support/testenv.h"
#include "widgets/uiscale.h"

#include <QtTest>

class PageFixture {
public:
    PageFixture() { setUiScale(1.0); }
    ~PageFixture() { setUiScale(1.0); }
    PageFixture(const PageFixture&) = delete;
    PageFixture& operator=(const PageFixture&) = delete;

private:
    TestEnv m_env;
};

// The rows of a test function's data that runs at scales 1.0 and 1.5 (column "scale").
inline void addScaleRows()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("1.5") << 1.5;
}
