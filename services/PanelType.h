#ifndef PANELTYPE_H
#define PANELTYPE_H

// Test-panel code of a sample, a tube, a report line and a reagent. A signed
// 32-bit integer in records, arguments and the sample table. Assigned codes are
// 0-202 (cats, dogs, livestock, exotic pets), 832-843 (shrimp), 844-855 (fish)
// and 856-882 (horses); 883 is a tube or hole without a test. Every other value
// is unassigned: no name, species group 7, no two-target row. Values are
// produced by casting the stored integer, so the type holds any int.
enum PanelType : int
{
    PanelPetFirst = 0,
    PanelPetLast = 202,

    PanelShrimpFirst = 832,
    PanelShrimpIC = 843,     // internal control of the shrimp panels
    PanelFishFirst = 844,
    PanelFishIC = 855,       // internal control of the fish panels
    PanelHorseFirst = 856,
    PanelHorseIC = 882,      // internal control of the horse panels

    PanelNone = 883          // no panel
};

// Species group of a panel, by which the sample-entry dialog picks its page.
enum PetType : int
{
    PetCat = 0,
    PetDog = 1,
    PetLivestock = 2,
    PetShrimp = 3,
    PetFish = 4,
    PetHorse = 5,
    PetExotic = 6,
    PetOther = 7             // sub-panels, parts of target sets, unassigned codes, 883
};

#endif
