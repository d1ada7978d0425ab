#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Reads a description file the way the description readers do (sections,
// first occurrence of each key, values cut at TAB, ";" or CR), so the tests
// can check the shipped set independently of the readers themselves.
class DescriptionFile {
public:
    struct Param {
        std::vector<uint8_t> address;
        int range = 0;
        int offset = 0;
        int size = 0;
        std::vector<uint8_t> mins, maxs, inits;
        int assign = 0;
        int display = 0;
        int link = -1;
        std::string name;
    };
    struct Block {
        std::string name;
        int memSize = 0;
        std::vector<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> ranges;
        std::vector<Param> params;
        bool contains(const std::vector<uint8_t>& address) const;
        const Param* param(const std::vector<uint8_t>& address) const;
    };

    bool load(const QString& path);

    bool has(const std::string& section) const { return m_sections.count(section) != 0; }
    const std::vector<std::string>& sectionOrder() const { return m_order; }
    int sectionIndex(const std::string& section) const;
    const std::string* value(const std::string& section, const std::string& key) const;
    int number(const std::string& section, const std::string& key) const;
    std::vector<std::string> fields(const std::string& section, const std::string& key) const;
    std::vector<std::string> list(const std::string& section) const;
    std::vector<std::vector<std::string>> rows(const std::string& section) const;

    // The blocks of [block_list], in list order.
    std::vector<Block> blocks() const;
    // The first block in list order whose ranges hold the address.
    static const Block* findBlock(const std::vector<Block>& blocks, const std::vector<uint8_t>& address);

    static std::vector<uint8_t> hex(const std::string& text);

private:
    std::vector<std::string> m_order;
    std::map<std::string, std::map<std::string, std::string>> m_sections;
};
