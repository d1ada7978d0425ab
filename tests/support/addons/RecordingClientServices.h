/*
 * Serves as a window server that opens no window: CS_openEditor logs the request and fails, and
 * the other services refuse without touching their arguments.
 */
#pragma once

#include "memapi/IClientServices.h"

#include <QList>
#include <QPair>
#include <QUuid>

// Window server services that open nothing and record which editors were
// asked for; the other services answer E_NOTIMPL.
class RecordingClientServices : public IClientServices {
public:
    // Requests in call order, duplicates included, so a test can check both how often and in what
    // order editors were asked for.
    QList<QPair<QUuid, int>> opened;

    HRESULT CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect*, bool) override
    {
        // Recorded before the failure is returned, so a refused request still counts.
        opened.append({module, editorId});
        if (out)
            *out = nullptr;
        // A failure together with the null window tells the caller that there is nothing to show
        // or place.
        return E_FAIL;
    }
    HRESULT CS_mainWidget(QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_modulePath(IUnknown*, QString&) override { return E_NOTIMPL; }
    HRESULT CS_iUnk(const QUuid&, IUnknown**) override { return E_NOTIMPL; }
    HRESULT CS_isEditorOpened(const QUuid&, int, QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_reparent(QWidget*, QWidget*, const QPoint&, bool) override { return E_NOTIMPL; }
    HRESULT CS_closeEditor(QWidget*) override { return E_NOTIMPL; }
    HRESULT CS_reopenDefaultEditors(bool) override { return E_NOTIMPL; }
    HRESULT CS_menuObject(const QString&, QMenu**) override { return E_NOTIMPL; }
    HRESULT CS_menuObjectFromID(int, QMenu**) override { return E_NOTIMPL; }
    HRESULT CS_activeWindow(QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_updatePortInformation() override { return E_NOTIMPL; }
    HRESULT CS_closeParent() override { return E_NOTIMPL; }
    HRESULT CS_showHelp(const QString&) override { return E_NOTIMPL; }
    HRESULT CS_saveViaStream(QDataStream&) override { return E_NOTIMPL; }
    HRESULT CS_loadViaStream(QDataStream&) override { return E_NOTIMPL; }
    // Has no HRESULT to refuse with, so null is the answer.
    CompIMPInitialise* CS_compInitialize() override { return nullptr; }
};
