/*
 * Parses a sectioned key=value text file and answers lookups on it. load() must run first; it
 * fills a map from section to keys and values, and a list of section names in order of first
 * appearance. The lookups build on each other: value() finds the text, number() and fields()
 * convert it, list() and rows() walk the keys from 0 up to the section's size, and blocks()
 * combines them into parameter records with decoded addresses. In the basic lookups a missing key
 * reads as null, -1 or empty.
 */
#include "DescriptionFile.h"

#include <QFile>

#include <cstdlib>

bool DescriptionFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::string current;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const std::string line = raw.toStdString();
        const auto open = line.find('['), close = line.find(']'), semi = line.find(';');
        // A ";" before the "]" makes the bracket part of a comment, while one after it is just a
        // trailing comment.
        if (open != std::string::npos && close != std::string::npos && (semi == std::string::npos || semi > close)) {
            current = line.substr(open + 1, close - open - 1);
            if (!m_sections.count(current))
                m_order.push_back(current);
            // Creates the section even if no key follows, so has() finds it; a repeated header
            // adds to the existing section.
            m_sections[current];
            continue;
        }
        const auto eq = line.find('=');
        if (current.empty() || eq == std::string::npos || (semi != std::string::npos && semi < eq))
            continue;
        const std::string key = line.substr(0, eq);
        // For "size=12;x" the "=" is at 4 and the ";" at 7, so 7 - 4 - 1 = 2 characters remain:
        // "12". With no terminator the count is huge and substr stops at the end of the line.
        const std::string value = line.substr(eq + 1, line.find_first_of("\t;\r", eq + 1) - eq - 1);
        // emplace leaves an existing key alone, so the first occurrence wins.
        m_sections[current].emplace(key, value);
    }
    return true;
}

int DescriptionFile::sectionIndex(const std::string& section) const
{
    for (size_t i = 0; i < m_order.size(); ++i)
        if (m_order[i] == section)
            return int(i);
    return -1;
}

const std::string* DescriptionFile::value(const std::string& section, const std::string& key) const
{
    const auto s = m_sections.find(section);
    if (s == m_sections.end())
        return nullptr;
    const auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

int DescriptionFile::number(const std::string& section, const std::string& key) const
{
    const std::string* v = value(section, key);
    // The -1 for a missing key makes loops that count up to a size run zero times.
    return v ? std::atoi(v->c_str()) : -1;
}

std::vector<std::string> DescriptionFile::fields(const std::string& section, const std::string& key) const
{
    std::vector<std::string> out;
    const std::string* v = value(section, key);
    if (!v)
        return out;
    std::string field;
    // The added comma flushes the last field. Empty fields are dropped, so "a,,b" gives two fields
    // and later positions move down.
    for (char c : *v + ",") {
        if (c == ',' || c == '\t') {
            if (!field.empty())
                out.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return out;
}

std::vector<std::vector<std::string>> DescriptionFile::rows(const std::string& section) const
{
    std::vector<std::vector<std::string>> out;
    for (int i = 0, n = number(section, "size"); i < n; ++i)
        out.push_back(fields(section, std::to_string(i)));
    return out;
}

std::vector<std::string> DescriptionFile::list(const std::string& section) const
{
    std::vector<std::string> out;
    for (int i = 0, n = number(section, "size"); i < n; ++i) {
        const std::string* v = value(section, std::to_string(i));
        // A missing entry stays as an empty string, so positions in the result still equal the
        // keys.
        out.push_back(v ? *v : std::string());
    }
    return out;
}

std::vector<uint8_t> DescriptionFile::hex(const std::string& text)
{
    std::vector<uint8_t> out;
    // "7F0012" gives 7F, 00, 12. Pairs count from the first character, so a leading space would
    // shift them.
    for (size_t i = 0; i < text.size(); i += 2)
        out.push_back(uint8_t(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
    return out;
}

std::vector<DescriptionFile::Block> DescriptionFile::blocks() const
{
    std::vector<Block> out;
    for (const std::string& name : list("block_list")) {
        Block b;
        // Each listed block must have a Name, as the pointer is used unchecked.
        b.name = *value(name, "Name");
        b.memSize = number(name, "MemSize");
        for (int i = 0, n = number(name, "adrsInfoSize"); i < n; ++i) {
            const auto f = fields(name, "info" + std::to_string(i));
            b.ranges.emplace_back(hex(f.at(0)), hex(f.at(1)));
        }
        const int rowCount = number(name, "size");
        // Only the inner loop advances row, so a parameter's size must be at least 1. Size 2 at
        // row 4 takes its limits and initial values from rows 4 and 5, and the next parameter
        // starts at row 6.
        for (int row = 0; row < rowCount;) {
            const auto f = fields(name, std::to_string(row));
            Param p;
            p.address = hex(f.at(0));
            p.range = std::stoi(f.at(1));
            p.offset = std::stoi(f.at(2));
            p.size = std::stoi(f.at(3));
            p.assign = std::stoi(f.at(7));
            p.display = std::stoi(f.at(8));
            p.link = std::stoi(f.at(9));
            p.name = f.at(10);
            for (int k = 0; k < p.size; ++k, ++row) {
                const auto g = fields(name, std::to_string(row));
                p.mins.push_back(hex(g.at(4)).at(0));
                p.maxs.push_back(hex(g.at(5)).at(0));
                p.inits.push_back(hex(g.at(6)).at(0));
            }
            b.params.push_back(p);
        }
        out.push_back(b);
    }
    return out;
}

bool DescriptionFile::Block::contains(const std::vector<uint8_t>& address) const
{
    for (const auto& [start, end] : ranges) {
        // Each byte is compared on its own, not the address as one number: in a range from 10 00
        // 00 to 1F 00 7F, 12 01 00 is outside because of its middle byte.
        bool inside = start.size() == address.size();
        for (size_t i = 0; inside && i < address.size(); ++i)
            inside = start[i] <= address[i] && address[i] <= end[i];
        if (inside)
            return true;
    }
    return false;
}

const DescriptionFile::Param* DescriptionFile::Block::param(const std::vector<uint8_t>& address) const
{
    // The result points into this block's params, so it lasts only as long as they stay unchanged.
    for (const Param& p : params)
        if (p.address == address)
            return &p;
    return nullptr;
}

const DescriptionFile::Block* DescriptionFile::findBlock(const std::vector<Block>& blocks,
                                                         const std::vector<uint8_t>& address)
{
    for (const Block& b : blocks)
        if (b.contains(address))
            return &b;
    return nullptr;
}
