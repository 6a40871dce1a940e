// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileIconProvider>

// The file dialogs' icons as Qt draws them, with the type column in Italian: Qt's Italian
// catalogue has no words for it, and a teacher reading "Folder" beside Italian buttons would
// wonder what the dialog is.
class IconeFileItaliane : public QFileIconProvider
{
public:
    QString type(const QFileInfo& info) const override;
};
