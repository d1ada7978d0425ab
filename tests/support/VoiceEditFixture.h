#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class FakeMemAPI;

// The parameters behind the voice edit form's named addresses, for tests and
// benchmarks that bind the form to FakeMemAPI. Every address of the form that
// the symbolic name tables resolve gets the range, the initial value and the
// value texts the shipped description gives it; where the description has no
// text for a value, the text is the number.
//
// In the fake, an address "EEblock/param" is the name "block/param" (element:
// the block table's index; param: the low byte of the device address) at
// channel EE, as FakeMemAPI parses it.
class VoiceEditFixture {
public:
    struct Parameter {
        QString address; // as the form writes it: "00kNormalCommon/kNrmComVolume"
        QString name;    // the fake's name: "kNormalCommon/kNrmComVolume"
        short element = 0;
        short param = 0;
        short channel = 0;
        int min = 0;
        int max = 0;
        int value = 0;
        QStringList texts; // of min, min + 1, ..., max
        // What the shipped description holds at the address the name tables
        // give: its record's name and display style; none when it holds no
        // parameter there.
        std::optional<QString> described;
        short dispStyle = 0;
    };

    // Where the symbolic name tables put a named address.
    struct Symbol {
        int table = 0;       // index of the block table
        unsigned block = 0;  // the table's block value
        unsigned param = 0;  // low byte of the device address
        unsigned digits = 0; // the address's two leading hex digits
    };
    static std::optional<Symbol> resolve(const QString& address);

    // Any resolvable address, also one outside the form; nothing otherwise.
    static std::optional<Parameter> describe(const QString& address);

    // The resolvable addresses of the form, once each, in form order.
    static const QList<Parameter>& parameters();
    static const Parameter* find(const QString& address);

    // Gives the fake every name and parameter above.
    static void addTo(FakeMemAPI& api);
};
