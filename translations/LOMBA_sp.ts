<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>Common</name>
    <message>
        <source>西班牙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>英文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>记录仪</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCL打印机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>实时打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>白蛋白</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>碱性磷酸酶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>谷丙转氨酶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>淀粉酶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>谷草转氨酶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>α冠状病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>α冠状病毒
I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫杯状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫疱疹病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫疱疹病毒
I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>衣原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫白血病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>莱姆病病原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫杯状病毒/猫疱疹病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>细小病毒/α冠状病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>细小病毒
α冠状病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬副流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>钩端螺旋体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬轮状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬腺病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬腺病毒II型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>衣原体/支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>衣原体
支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>钩端螺旋体/弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>钩端螺旋体
弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布鲁氏杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波氏杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫疱疹病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>狂犬病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>胎儿三毛滴虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒/猫白血病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒
猫白血病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非洲猪瘟病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫呼吸道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫呼吸道五项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫艾滋/白血/传腹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪伪狂犬病毒(gB基因)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪伪狂犬病毒
(gB基因)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>口蹄疫病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>口蹄疫病毒
(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪圆环病毒2型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪繁殖与呼吸综合征(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪繁殖与呼吸
综合征(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体/弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体
弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫/胎儿三毛滴虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫
胎儿三毛滴虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬巴贝斯虫/吉氏巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬巴贝斯虫
吉氏巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>吉氏巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫消化道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>幽门螺旋杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>人宠共患六项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体/心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体
心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬贫血六项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>莱姆病病原体/埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>莱姆病病原体
埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体/嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体
嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬血液寄生虫四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体/心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体
心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬消化道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫/隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫
隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬呼吸道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒/犬腺病毒II型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒
犬腺病毒II型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬副流感病毒/波氏杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬副流感病毒
波氏杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉博尔纳病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉
博尔纳病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉喙羽病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉
喙羽病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>禽多瘤病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫口炎四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫贫血四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体/嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体
嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉热衣原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉疱疹病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽新城疫病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>貂阿留申病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽毛滴虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽圆环病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>龟支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蛇副黏病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>龟疱疹病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副粘病毒/黄病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副粘病毒
黄病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副粘病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黄病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>兔脑炎微孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>兔脑炎
微孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>兔出血症病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>貂细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>貂瘟热病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪繁殖与呼吸综合征(变异株)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪繁殖与呼吸
综合征(变异株)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪瘟病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪瘟病毒
(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪伪狂犬病毒(gE基因)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪伪狂犬病毒
(gE基因)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪流行性腹泻病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪流行性腹泻
病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪传染性胃肠炎病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪传染性
胃肠炎病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪链球菌2型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乙型脑炎病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乙型脑炎
病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪Delta冠状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪Delta
冠状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副猪嗜血杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小反刍兽疫病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>牛结节性皮肤病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>牛结节性
皮肤病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>丝状支原体丝状亚种SC型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>丝状支原体
丝状亚种SC型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>利什曼原虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬血液寄生虫三项1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬血液寄生虫三项2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬新孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽腺病毒1型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽腺病毒2型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体/埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体
埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隐孢子虫/幽门螺旋杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隐孢子虫
幽门螺旋杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉喙羽病病毒/禽多瘤病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巴贝斯虫/莱姆病病原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巴贝斯虫
莱姆病病原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新犬血液寄生虫四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血管圆线虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Control (IC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A型流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬疱疹病毒1型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬呼吸道冠状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬肺炎病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒/犬副流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒
犬副流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬支原体/A型流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬支原体
A型流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬呼吸道六项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蛇隐孢子虫/蜥蜴隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蛇隐孢子虫
蜥蜴隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蛇隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蜥蜴隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Spot Syndrome Virus (WSSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMS/AHPND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taura Syndrome Virus (TSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Myonecrosis Virus (IMNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow Head Virus (YHV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leam-Singh Necrosis Virus (LSNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hepatopancreatic Parvovirus (HPV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Hypodermal And Hematopoietic Necrosis (IHHNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibrio Infections (VIB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enterocytozoon Hepatopenaei (EHP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decapod Iridescent virus 1 (DIV1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Salmon Anaemia Virus (ISAV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salmonid Alphavirus (SAV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F. psychrophilum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Pancreatic Necrosis Virus (IPNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRS, Piscirickettsia salmonis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BKD, Renibacteriosis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koi herpes virus (KHV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spring viraemia of carp virus (SVCV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viral nervous necrosis (VNN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iridovirus (red seabream iridovirus/RSIV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilapia lake virus (TiLV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine Arteritis Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine Herpesvirus Type 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine Herpesvirus Type 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine herpesvirus type 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine infectious anemia virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Influenza virus H3N8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salmonella</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streptococcus equi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T. equigenitalis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theileria equi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>African Horse Sickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A.phagocytophilum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>leptospira</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pseudomonas aeruginosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotavirus A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese Encephalitis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hendra Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>West Nile Fever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nipah Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vesicular Stomatitis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Western Equine Encephalitis Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eastern Equine Encephalitis Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Venezuelan Equine Encephalitis Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dourine/Trypanosoma Equiperdum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dourine
Trypanosoma Equiperdum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dourine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trypanosoma Equiperdum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DaSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PD通道ADC</source>
        <translation>ADC del fotodiodo</translation>
    </message>
    <message>
        <source>PD通道</source>
        <translation>Canal PD</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>ADC</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>通道1</source>
        <translation>Canal 1</translation>
    </message>
    <message>
        <source>通道2</source>
        <translation>Canal 2</translation>
    </message>
    <message>
        <source>通道3</source>
        <translation>Canal 3</translation>
    </message>
    <message>
        <source>DA设置</source>
        <translation>Prueba ADC</translation>
    </message>
    <message>
        <source>测试PD失败!</source>
        <translation>¡Fallo de la prueba PD!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>¡Tiempo agotado!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Probando...</translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation>¡Prueba correcta!</translation>
    </message>
</context>
<context>
    <name>DateTimeCommon</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished">Confirmar</translation>
    </message>
</context>
<context>
    <name>LedArgSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>光源设置</source>
        <translation>Ajuste de LED</translation>
    </message>
    <message>
        <source>LED1</source>
        <translation>LED1</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>LED2</source>
        <translation>LED2</translation>
    </message>
    <message>
        <source>LED3</source>
        <translation>LED3</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>放大增益设置</source>
        <translation>Ganancia del amplificador</translation>
    </message>
    <message>
        <source>通道1</source>
        <translation>Canal 1</translation>
    </message>
    <message>
        <source>通道2</source>
        <translation>Canal 2</translation>
    </message>
    <message>
        <source>通道3</source>
        <translation>Canal 3</translation>
    </message>
    <message>
        <source>光学系统参数配置</source>
        <translation>Parámetros ópticos</translation>
    </message>
    <message>
        <source>LED设置失败!</source>
        <translation>¡Fallo al ajustar el LED!</translation>
    </message>
    <message>
        <source>LED获取失败!</source>
        <translation>¡Fallo al leer el LED!</translation>
    </message>
    <message>
        <source>AD增益设置失败!</source>
        <translation>¡Ganancia no ajustada!</translation>
    </message>
    <message>
        <source>通信超时!</source>
        <translation>¡Tiempo agotado!</translation>
    </message>
    <message>
        <source>设置LED%1中...</source>
        <translation>Ajustando LED%1...</translation>
    </message>
    <message>
        <source>设置增益%1中...</source>
        <translation>Ajustando ganancia %1...</translation>
    </message>
    <message>
        <source>获取led%1中...</source>
        <translation>Leyendo LED%1...</translation>
    </message>
    <message>
        <source>获取通道%1中...</source>
        <translation>Leyendo canal %1...</translation>
    </message>
    <message>
        <source>LED设置成功!</source>
        <translation>¡LED ajustado!</translation>
    </message>
    <message>
        <source>AD增益设置成功!</source>
        <translation>¡Ganancia ajustada!</translation>
    </message>
    <message>
        <source>LED读取成功!</source>
        <translation>¡LED leído!</translation>
    </message>
    <message>
        <source>PD增益读取成功</source>
        <translation>Ganancia leída</translation>
    </message>
</context>
<context>
    <name>MainManu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>
数据</source>
        <translation>
Datos</translation>
    </message>
    <message>
        <source>
测量</source>
        <translation>
Medir</translation>
    </message>
    <message>
        <source>
设置</source>
        <translation>
Ajustes</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Menú principal</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <source>非法帧类型!</source>
        <translation>¡Tipo de trama no válido!</translation>
    </message>
    <message>
        <source>非本单元指令!</source>
        <translation>¡Comando no destinado a esta unidad!</translation>
    </message>
    <message>
        <source>非法命令标识!</source>
        <translation>¡Identificador de comando no válido!</translation>
    </message>
    <message>
        <source>参数高位错误!</source>
        <translation>¡Error en el byte alto del parámetro!</translation>
    </message>
    <message>
        <source>指令长度错误!</source>
        <translation>¡Error de longitud del comando!</translation>
    </message>
    <message>
        <source>样本位错误!</source>
        <translation>¡Error de posición de muestra!</translation>
    </message>
    <message>
        <source>其它错误!</source>
        <translation>¡Otro error!</translation>
    </message>
    <message>
        <source>background-image: url(:/DataIcon);</source>
        <translation>background-image: url(:/DataIcon);</translation>
    </message>
    <message>
        <source>background-image: url(:/measuring);</source>
        <translation>background-image: url(:/measuring);</translation>
    </message>
    <message>
        <source>background-image: url(:/SettIcon);</source>
        <translation>background-image: url(:/SettIcon);</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>¿Salir del programa y apagar?</translation>
    </message>
    <message>
        <source>数据库密码错误或者已损坏,原文件已备份</source>
        <translation>Contraseña de la base de datos incorrecta o base de datos dañada; se ha guardado una copia del archivo original.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>NetWorkProc</name>
    <message>
        <source>传送文件%1成功</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>数据库密码错误或者已损坏,原文件已备份</source>
        <translation>Contraseña de la base de datos incorrecta o base de datos dañada; se ha guardado una copia del archivo original.</translation>
    </message>
    <message>
        <source>检验报告单</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSQLiteResult</name>
    <message>
        <source>Unable to fetch row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to bind parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to execute statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to execute multiple statements at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to reset statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter count mismatch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServiceTestCycle</name>
    <message>
        <source>测试成功!</source>
        <translation>¡Prueba correcta!</translation>
    </message>
    <message>
        <source>非法帧类型!</source>
        <translation>¡Tipo de trama no válido!</translation>
    </message>
    <message>
        <source>非法命令标识!</source>
        <translation>¡Comando no válido!</translation>
    </message>
    <message>
        <source>指令长度错误!</source>
        <translation>¡Longitud errónea!</translation>
    </message>
    <message>
        <source>校验和错误!</source>
        <translation>¡Error de suma de control!</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Info. del equipo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>通讯设置</source>
        <translation>Comunicación</translation>
    </message>
    <message>
        <source>厂家维护</source>
        <translation>Servicio de fábrica</translation>
    </message>
    <message>
        <source>数据管理</source>
        <translation>Gestión de datos</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>仪器维护</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>ShutdownWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请关闭仪器电源!</source>
        <translation>¡Apague el instrumento!</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Apagar</translation>
    </message>
</context>
<context>
    <name>SwitchButton</name>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开启</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemInitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>初始化</source>
        <translation>Inicializando</translation>
    </message>
    <message>
        <source>下位机初始化失败!</source>
        <translation>¡Error al inicializar la placa inferior!</translation>
    </message>
</context>
<context>
    <name>TempSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>风扇测试</source>
        <translation>Prueba de ventiladores</translation>
    </message>
    <message>
        <source>风扇</source>
        <translation>Ventilador</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation>Prueba de temperatura</translation>
    </message>
    <message>
        <source>温区</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>进风口冷却风扇</source>
        <translation>Ventilador de entrada</translation>
    </message>
    <message>
        <source>出风口散热风扇</source>
        <translation>Ventilador del disipador</translation>
    </message>
    <message>
        <source>出风口冷却风扇</source>
        <translation>Ventilador de salida</translation>
    </message>
    <message>
        <source>内温区传感器1</source>
        <translation>Sensor zona interior 1</translation>
    </message>
    <message>
        <source>内温区传感器2</source>
        <translation>Sensor zona interior 2</translation>
    </message>
    <message>
        <source>外温区传感器1</source>
        <translation>Sensor zona exterior 1</translation>
    </message>
    <message>
        <source>外温区传感器2</source>
        <translation>Sensor zona exterior 2</translation>
    </message>
    <message>
        <source>DS18B20</source>
        <translation>DS18B20</translation>
    </message>
    <message>
        <source>温度设置</source>
        <translation>Prueba de temperatura</translation>
    </message>
    <message>
        <source>测试风扇失败!</source>
        <translation>¡Fallo del ventilador!</translation>
    </message>
    <message>
        <source>读取温度失败!</source>
        <translation>¡Temperatura no leída!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>¡Tiempo agotado!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Probando...</translation>
    </message>
    <message>
        <source>读取中...</source>
        <translation>Leyendo...</translation>
    </message>
    <message>
        <source>读取成功!</source>
        <translation>¡Lectura correcta!</translation>
    </message>
</context>
<context>
    <name>TouchCalibration</name>
    <message>
        <source>请点击十字叉校准触摸屏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否确认修改</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TumblerDateTime</name>
    <message>
        <source>%1 年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaitWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>WindTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>开关量测试</source>
        <translation>Prueba de conmutadores</translation>
    </message>
    <message>
        <source>测试出风口</source>
        <translation>Probar salida</translation>
    </message>
    <message>
        <source>测试进风口</source>
        <translation>Probar entrada</translation>
    </message>
    <message>
        <source>测试开盖锁</source>
        <translation>Probar cierre</translation>
    </message>
    <message>
        <source>测试电阻丝</source>
        <translation>Resistencia</translation>
    </message>
    <message>
        <source>风口测试</source>
        <translation>Prueba de rejillas</translation>
    </message>
    <message>
        <source>测试失败!</source>
        <translation>¡Prueba fallida!</translation>
    </message>
    <message>
        <source>测试超时!</source>
        <translation>¡Tiempo agotado!</translation>
    </message>
    <message>
        <source>测试中...</source>
        <translation>Probando...</translation>
    </message>
    <message>
        <source>拷贝失败!</source>
        <translation>¡Fallo al copiar!</translation>
    </message>
</context>
<context>
    <name>ZSQLiteCipherDriver</name>
    <message>
        <source>Error opening database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error closing database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to begin transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to commit transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to rollback transaction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmInput2019</name>
    <message>
        <source>&lt;font color=&apos;%1&apos;&gt;中/&lt;/font&gt;&lt;font color=&apos;%2&apos; size=&apos;4&apos;&gt;英&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font color=&apos;%1&apos;&gt;英&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
</TS>
