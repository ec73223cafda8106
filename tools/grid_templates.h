#pragma once

// The grid templates of the program folder, built from their descriptions (templates/*.json,
// each over templates/defaults.json) and written with the grid document writer.

#include "griddoc/document.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace mireva::templates {

// A description that cannot be read or does not make a template.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The templates described in a folder: the file names of its *.json but defaults.json, without
// the extension, sorted.
QStringList templateNames(const QString &sourceFolder);

// The description of a template laid over the shared defaults: the template's keys win, and
// objects present in both are merged key by key.
QJsonObject loadDescription(const QString &sourceFolder, const QString &name);

// The document of a complete description.
griddoc::Document buildTemplate(const QJsonObject &description);

// The file bytes of a template. The header record is a fresh one, so the bytes depend on the
// description alone.
std::vector<std::uint8_t> templateBytes(const griddoc::Document &doc);

// Writes <name>.dda into outputFolder for every template of sourceFolder.
void writeTemplates(const QString &sourceFolder, const QString &outputFolder);

} // namespace mireva::templates
