#include "platform/gnomepointerspeed.h"

#include <gio/gio.h>

namespace {
const char kMouseSchema[] = "org.gnome.desktop.peripherals.mouse";
const char kSpeedKey[] = "speed";

// GNOME's mouse settings, opened only after the default schema source has shown that the schema
// exists with a fixed path and a double "speed" key: g_settings_new() on a missing schema ends
// the program.
class MouseSettings {
public:
    MouseSettings()
    {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not owned; null without schemas
        if (!source)
            return;
        m_schema = g_settings_schema_source_lookup(source, kMouseSchema, TRUE);
        if (!m_schema || !g_settings_schema_get_path(m_schema) || !g_settings_schema_has_key(m_schema, kSpeedKey))
            return;
        m_key = g_settings_schema_get_key(m_schema, kSpeedKey);
        if (!g_variant_type_equal(g_settings_schema_key_get_value_type(m_key), G_VARIANT_TYPE_DOUBLE))
            return;
        m_settings = g_settings_new_full(m_schema, nullptr, nullptr);
    }
    ~MouseSettings()
    {
        if (m_settings)
            g_object_unref(m_settings);
        if (m_key)
            g_settings_schema_key_unref(m_key);
        if (m_schema)
            g_settings_schema_unref(m_schema);
    }
    MouseSettings(const MouseSettings&) = delete;
    MouseSettings& operator=(const MouseSettings&) = delete;

    bool exists() const { return m_settings != nullptr; }
    double speed() const { return g_settings_get_double(m_settings, kSpeedKey); }
    // False when the value is outside the key's range or the key is not writable (locked).
    bool setSpeed(double value)
    {
        GVariant* variant = g_variant_ref_sink(g_variant_new_double(value));
        const bool written = g_settings_schema_key_range_check(m_key, variant)
            && g_settings_set_value(m_settings, kSpeedKey, variant);
        g_variant_unref(variant);
        if (written)
            g_settings_sync();  // on disk before the program may end
        return written;
    }

private:
    GSettingsSchema* m_schema = nullptr;
    GSettingsSchemaKey* m_key = nullptr;
    GSettings* m_settings = nullptr;
};
}  // namespace

bool GnomePointerSpeed::settingExists() { return MouseSettings().exists(); }

int GnomePointerSpeed::speed()
{
    const MouseSettings settings;
    return settings.exists() ? pointerSpeedFromLibinput(settings.speed()) : 0;
}

int GnomePointerSpeed::setSpeed(int speed)
{
    MouseSettings settings;
    if (!settings.exists())
        return PointerSpeedUnavailable;
    if (!settings.setSpeed(pointerSpeedToLibinput(speed)))
        return PointerSpeedFailed;
    return pointerSpeedFromLibinput(settings.speed()) == speed ? PointerSpeedOk : PointerSpeedFailed;
}

const char* GnomePointerSpeed::unavailableReason()
{
    return settingExists() ? "" : "GNOME's mouse speed setting is not installed";
}
