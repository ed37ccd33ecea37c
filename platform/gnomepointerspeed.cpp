#include "platform/gnomepointerspeed.h"

#include <gio/gio.h>

#include <dlfcn.h>

namespace {
const char kMouseSchema[] = "org.gnome.desktop.peripherals.mouse";
const char kSpeedKey[] = "speed";

// GIO, loaded when GNOME's setting is first asked for: a desktop without GNOME's schemas never
// loads it, nor the libraries it brings along.
struct Gio {
#define MOUSECFG_GIO_FUNCTIONS(F)                                                                  \
    F(g_settings_schema_source_get_default)                                                        \
    F(g_settings_schema_source_lookup)                                                             \
    F(g_settings_schema_get_path)                                                                  \
    F(g_settings_schema_has_key)                                                                   \
    F(g_settings_schema_get_key)                                                                   \
    F(g_settings_schema_key_get_value_type)                                                        \
    F(g_settings_schema_key_range_check)                                                           \
    F(g_settings_schema_key_unref)                                                                 \
    F(g_settings_schema_unref)                                                                     \
    F(g_settings_new_full)                                                                         \
    F(g_settings_get_double)                                                                       \
    F(g_settings_set_value)                                                                        \
    F(g_settings_sync)                                                                             \
    F(g_object_unref)                                                                              \
    F(g_variant_type_equal)                                                                        \
    F(g_variant_new_double)                                                                        \
    F(g_variant_ref_sink)                                                                          \
    F(g_variant_unref)
#define MOUSECFG_GIO_POINTER(name) decltype(&::name) name = nullptr;
    MOUSECFG_GIO_FUNCTIONS(MOUSECFG_GIO_POINTER)
#undef MOUSECFG_GIO_POINTER
    bool loaded = false;

    Gio()
    {
        // The library's soname, found on the system's own search path; it stays loaded.
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        bool all = true;
#define MOUSECFG_GIO_RESOLVE(name)                                                                 \
    name = reinterpret_cast<decltype(name)>(dlsym(library, #name));                                \
    all = all && name;
        MOUSECFG_GIO_FUNCTIONS(MOUSECFG_GIO_RESOLVE)
#undef MOUSECFG_GIO_RESOLVE
        loaded = all;
    }
#undef MOUSECFG_GIO_FUNCTIONS
};

const Gio& gio()
{
    static const Gio functions;
    return functions;
}

// GNOME's mouse settings, opened only after the default schema source has shown that the schema
// exists with a fixed path and a double "speed" key: g_settings_new() on a missing schema ends
// the program.
class MouseSettings {
public:
    MouseSettings()
    {
        if (!m_gio.loaded)
            return;
        // Not owned; null without schemas.
        GSettingsSchemaSource* source = m_gio.g_settings_schema_source_get_default();
        if (!source)
            return;
        m_schema = m_gio.g_settings_schema_source_lookup(source, kMouseSchema, TRUE);
        if (!m_schema || !m_gio.g_settings_schema_get_path(m_schema)
            || !m_gio.g_settings_schema_has_key(m_schema, kSpeedKey))
            return;
        m_key = m_gio.g_settings_schema_get_key(m_schema, kSpeedKey);
        if (!m_gio.g_variant_type_equal(m_gio.g_settings_schema_key_get_value_type(m_key), G_VARIANT_TYPE_DOUBLE))
            return;
        m_settings = m_gio.g_settings_new_full(m_schema, nullptr, nullptr);
    }
    ~MouseSettings()
    {
        if (m_settings)
            m_gio.g_object_unref(m_settings);
        if (m_key)
            m_gio.g_settings_schema_key_unref(m_key);
        if (m_schema)
            m_gio.g_settings_schema_unref(m_schema);
    }
    MouseSettings(const MouseSettings&) = delete;
    MouseSettings& operator=(const MouseSettings&) = delete;

    bool exists() const { return m_settings != nullptr; }
    double speed() const { return m_gio.g_settings_get_double(m_settings, kSpeedKey); }
    // False when the value is outside the key's range or the key is not writable (locked).
    bool setSpeed(double value)
    {
        GVariant* variant = m_gio.g_variant_ref_sink(m_gio.g_variant_new_double(value));
        const bool written = m_gio.g_settings_schema_key_range_check(m_key, variant)
            && m_gio.g_settings_set_value(m_settings, kSpeedKey, variant);
        m_gio.g_variant_unref(variant);
        if (written)
            m_gio.g_settings_sync();  // on disk before the program may end
        return written;
    }

private:
    const Gio& m_gio = gio();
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
