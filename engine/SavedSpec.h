// Saved specifications: catalog items that own specifications and keep them
// in their bodies, in this order (stream class ids in brackets):
//
//   class                    kind  body objects
//   cSavedRetrieveSpec         8   retrieve (1)
//   cSavedSortSpec             9   sort (3)
//   cSavedRetrieveSortSpec     8   retrieve (1), sort (3)
//   cSavedUpdateSpec          11   update (4), retrieve (1), sort (3)
//   cSavedExportSpec          17   export (17), options block (12), retrieve, sort
//   cSavedKind18Item          18   kind-18 spec (18), block (12)
//   cSavedCopySpec            19   copy (19), retrieve (1), sort (3)
//
// Each item makes its specifications on its session when it is made, and
// owns them: a setter deletes the object it replaces unless it is the same
// one. The dependency flags of an item are the OR of its specifications'
// (the copy spec is not asked). Reset clears the specifications (entries and
// flags), gives an item with a block a new empty one, and resets the entry.
// The retrieve spec's catalog word travels in the entry's SecondId, the
// update spec's in its EntryId.
#pragma once

#include "engine/CatalogItem.h"
#include "engine/EngineSpec.h"
#include "engine/PersistentBlock.h"

#include <memory>

class cSavedRetrieveSpec : public cCatalogItem {
public:
    explicit cSavedRetrieveSpec(cEngineSession& session);

    cRetrieveSpec& GetSpec() const { return *retrieveSpec_; }
    void SetSpec(std::unique_ptr<cRetrieveSpec> spec);

    uint8_t GetDependencyFlags() override;
    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;
    // The other item's retrieve spec contents and entry.
    void CopyFrom(const cSavedRetrieveSpec& other);

protected:
    cSavedRetrieveSpec(cEngineSession& session, uint16_t kind);
    // The retrieve spec and its catalog word, without the end byte.
    void WriteRetrieveSpec(cCatalogStreamContext& context);

private:
    std::unique_ptr<cRetrieveSpec> retrieveSpec_;
};

class cSavedSortSpec : public cCatalogItem {
public:
    explicit cSavedSortSpec(cEngineSession& session);

    cSortSpec& GetSpec() const { return *sortSpec_; }
    void SetSpec(std::unique_ptr<cSortSpec> spec);

    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;
    void CopyFrom(const cSavedSortSpec& other);

private:
    std::unique_ptr<cSortSpec> sortSpec_;
};

class cSavedRetrieveSortSpec : public cSavedRetrieveSpec {
public:
    explicit cSavedRetrieveSortSpec(cEngineSession& session);

    cSortSpec& GetSortSpec() const { return *sortSpec_; }
    void SetSortSpec(std::unique_ptr<cSortSpec> spec);

    uint8_t GetDependencyFlags() override;
    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;
    void CopyFrom(const cSavedRetrieveSortSpec& other);

protected:
    cSavedRetrieveSortSpec(cEngineSession& session, uint16_t kind);

private:
    std::unique_ptr<cSortSpec> sortSpec_;
};

class cSavedUpdateSpec : public cSavedRetrieveSortSpec {
public:
    explicit cSavedUpdateSpec(cEngineSession& session);

    cUpdateSpec& GetUpdateSpec() const { return *updateSpec_; }
    void SetUpdateSpec(std::unique_ptr<cUpdateSpec> spec);

    uint8_t GetDependencyFlags() override;
    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;
    void CopyFrom(const cSavedUpdateSpec& other);

private:
    std::unique_ptr<cUpdateSpec> updateSpec_;
};

class cSavedExportSpec : public cSavedRetrieveSortSpec {
public:
    explicit cSavedExportSpec(cEngineSession& session);

    cExportSpec& GetExportSpec() const { return *exportSpec_; }
    void SetExportSpec(std::unique_ptr<cExportSpec> spec);
    // The export options: a format code and the filter's options text.
    cPersistentBlock& GetOptions() const { return *options_; }
    void SetOptions(std::unique_ptr<cPersistentBlock> block);

    uint8_t GetDependencyFlags() override;
    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;
    void CopyFrom(const cSavedExportSpec& other);

private:
    std::unique_ptr<cPersistentBlock> options_;
    std::unique_ptr<cExportSpec> exportSpec_;
};

class cSavedKind18Item : public cCatalogItem {
public:
    explicit cSavedKind18Item(cEngineSession& session);

    cKind18Spec& GetSpec() const { return *spec_; }
    void SetSpec(std::unique_ptr<cKind18Spec> spec);
    cPersistentBlock& GetBlock() const { return *block_; }
    void SetBlock(std::unique_ptr<cPersistentBlock> block);

    uint8_t GetDependencyFlags() override;
    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;
    void CopyFrom(const cSavedKind18Item& other);

private:
    std::unique_ptr<cPersistentBlock> block_;
    std::unique_ptr<cKind18Spec> spec_;
};

class cSavedCopySpec : public cSavedRetrieveSortSpec {
public:
    explicit cSavedCopySpec(cEngineSession& session);

    cCopySpec& GetCopySpec() const { return *copySpec_; }
    void SetCopySpec(std::unique_ptr<cCopySpec> spec);

    void Reset() override;
    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;
    void CopyFrom(const cSavedCopySpec& other);

private:
    std::unique_ptr<cCopySpec> copySpec_;
};
