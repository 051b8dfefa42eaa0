#pragma once

#include <QByteArray>
#include <QIcon>

// An icon drawn from SVG text at whatever size and scale it is asked for, dimmed when disabled.
QIcon SvgIcon(QByteArray svg);
