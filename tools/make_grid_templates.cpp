// Writes the grid templates of the program folder from their descriptions.
// Usage: mireva_make_templates <description folder> <output folder>

#include "grid_templates.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: mireva_make_templates <description folder> <output folder>\n";
        return 2;
    }
    try {
        mireva::templates::writeTemplates(QString::fromLocal8Bit(argv[1]),
                                          QString::fromLocal8Bit(argv[2]));
    } catch (const mireva::templates::TemplateError &error) {
        std::cerr << "mireva_make_templates: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
