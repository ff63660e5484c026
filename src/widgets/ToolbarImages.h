#pragma once
// The main toolbar's image list, addressed by position from 1.
#include <QIcon>
#include <QList>

QList<QIcon> ToolbarImages();
