/*
 * A function-local static registers the resources once, however often it is called.
 */
#include "ui/UiResources.h"

#include <QtGlobal>

void InitUiResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(vyrenta);
        return true;
    }();
    (void)done;
}
