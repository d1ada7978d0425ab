#pragma once

#include "addons/detaildialogs/AddressLookupTable.h"
#include "memapi/IMemAPI.h"

#include <QDialog>
#include <QString>

// What every detail form offers the window frame: the memory interface it
// reaches only through memapi() (null in the form itself), its own binding
// in connectMemAPI(), the modal path in execute(), its texts and addresses
// in languageChange() and the labels that stand for parameters in the
// address lookup table. Each form declares the signals it sends.
class DetailForm : public QDialog {
    Q_OBJECT

public:
    // Named after the class when no name is given.
    DetailForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl, const char* className);

    virtual IMemAPI* memapi() const;

    const AddressLookupTable& addressLookupTable() const { return m_addressLookupTable; }
    // Adds an entry unless the name has one already.
    void insertAddress(const QString& labelName, const QString& address);

public slots:
    virtual void connectMemAPI() = 0;
    // Runs the form modally when it has a memory interface, then disposes of it.
    virtual void execute();

protected slots:
    virtual void languageChange() = 0;

protected:
    virtual void init() = 0;

    AddressLookupTable m_addressLookupTable;
};
