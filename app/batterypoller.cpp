#include "app/batterypoller.h"

namespace {

// Stands in for the poll thread until it exists: starting and stopping it do nothing.
class IdlePoller : public BatteryPoller {
public:
    void start(QObject*) override {}
    void stop() override {}
};

BatteryPollerFactory& factory()
{
    static BatteryPollerFactory f;
    return f;
}

}  // namespace

void setBatteryPollerFactory(BatteryPollerFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<BatteryPoller> makeBatteryPoller()
{
    if (factory())
        return factory()();
    return std::make_unique<IdlePoller>();
}
