#pragma once
// A GSettings world of the test's own: the memory settings backend, and in place of the host's
// schemas one schema file compiled into a temporary directory (XDG_DATA_DIRS and XDG_DATA_HOME
// point at an empty directory). GLib reads these variables once, at its first use of GSettings,
// so the object must exist before that and live as long as the process uses GSettings: make it a
// member of the test object. ok() says whether it is ready; failure() says why not.

#include "support/runtool.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// A schema with GNOME's id, path and key layout for the mouse speed: a double in -1..1, default 0.
inline QByteArray speedSchemaXml(const QByteArray& id)
{
    QByteArray path = "/" + id + "/";
    path.replace('.', '/');
    return "<schemalist>\n"
           "  <schema id=\"" + id + "\" path=\"" + path + "\">\n"
           "    <key name=\"speed\" type=\"d\">\n"
           "      <default>0</default>\n"
           "      <range min=\"-1\" max=\"1\"/>\n"
           "    </key>\n"
           "  </schema>\n"
           "</schemalist>\n";
}

class PrivateGSettings {
public:
    explicit PrivateGSettings(const QByteArray& schemaXml)
    {
        const QDir root(m_dir.path());
        if (!m_dir.isValid() || !root.mkpath(QStringLiteral("schemas")) || !root.mkpath(QStringLiteral("data"))) {
            m_failure = QStringLiteral("no temporary directory for the schema");
            return;
        }
        const QString schemas = root.filePath(QStringLiteral("schemas"));
        QFile file(schemas + QStringLiteral("/test.gschema.xml"));
        if (!file.open(QIODevice::WriteOnly) || file.write(schemaXml) != schemaXml.size()) {
            m_failure = QStringLiteral("cannot write the schema file");
            return;
        }
        file.close();
        const ToolRun compile = runTool(QStringLiteral(MOUSECFG_GLIB_COMPILE_SCHEMAS), {schemas});
        if (!compile.ok() || compile.exitCode != 0) {
            m_failure = compile.ok() ? QStringLiteral("glib-compile-schemas ended with %1: %2")
                                           .arg(compile.exitCode)
                                           .arg(compile.errors)
                                     : compile.failure;
            return;
        }
        const QByteArray data = QFile::encodeName(root.filePath(QStringLiteral("data")));
        qputenv("GSETTINGS_BACKEND", "memory");
        qputenv("GSETTINGS_SCHEMA_DIR", QFile::encodeName(schemas));
        qputenv("XDG_DATA_DIRS", data);
        qputenv("XDG_DATA_HOME", data);
        if (!QFile::exists(schemas + QStringLiteral("/gschemas.compiled")))
            m_failure = QStringLiteral("glib-compile-schemas wrote no gschemas.compiled");
    }
    bool ok() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

private:
    QTemporaryDir m_dir;
    QString m_failure;
};
