#pragma once

#include <QLoggingCategory>

// The categories of the sources every add-on compiles; each add-on that uses
// one gets its own copy, registered under the same name.

// "vorn.form": a form row the builder cannot make, bind, connect or place.
Q_DECLARE_LOGGING_CATEGORY(formLog)
// "vorn.addons.panel": the panel font that did not load.
Q_DECLARE_LOGGING_CATEGORY(panelLog)
// "vorn.addons.graphs": the graphs' mouse trace, at debug level.
Q_DECLARE_LOGGING_CATEGORY(graphsLog)
// "vorn.addons.picturecache": painted pictures that could not be kept or read.
Q_DECLARE_LOGGING_CATEGORY(pictureCacheLog)
// "vorn.addons.images": pictures asked for but not painted, by the catalogue
// or a collection.
Q_DECLARE_LOGGING_CATEGORY(catalogueLog)
