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
    <name>FamHexCrossSet</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>串扰系数设置</source>
        <translation>Coeficientes de diafonía</translation>
    </message>
    <message>
        <source>FAM通道</source>
        <translation>Canal FAM</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>HEX通道</source>
        <translation>Canal HEX</translation>
    </message>
    <message>
        <source>扩增系数设置</source>
        <translation>Coeficientes de ganancia</translation>
    </message>
    <message>
        <source>模式选择</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>样本数据</source>
        <translation>Ensayo</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <source>一键归1</source>
        <translation>Restablecer a 1</translation>
    </message>
    <message>
        <source>录入系统</source>
        <translation>Aplicar a registros</translation>
    </message>
    <message>
        <source>扩增模式</source>
        <translation>Modo amplificación</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Modo depuración</translation>
    </message>
    <message>
        <source>串扰</source>
        <translation>Diafonía</translation>
    </message>
    <message>
        <source>是否初始化所有系数？</source>
        <translation>¿Restablecer todos los coeficientes?</translation>
    </message>
    <message>
        <source>计算中...</source>
        <translation>Calculando...</translation>
    </message>
    <message>
        <source>录入系统中...</source>
        <translation>Aplicando a registros...</translation>
    </message>
</context>
<context>
    <name>ISNSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>仪器序列号</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>清空仪器数据</source>
        <translation>Borrar datos</translation>
    </message>
    <message>
        <source>清空服务器数据</source>
        <translation>Borrar servidor</translation>
    </message>
    <message>
        <source>温度传感器版本</source>
        <translation>Versión sensor del bloque</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>风扇版本</source>
        <translation>Versión del ventilador</translation>
    </message>
    <message>
        <source>热盖传感器版本号</source>
        <translation>Versión sensor de la tapa</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Grupos de pruebas</translation>
    </message>
    <message>
        <source>宠物</source>
        <translation>Mascotas</translation>
    </message>
    <message>
        <source>异宠</source>
        <translation>Exóticos</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Equinos</translation>
    </message>
    <message>
        <source>大动物</source>
        <translation>Animales grandes</translation>
    </message>
    <message>
        <source>虾</source>
        <translation>Camarón</translation>
    </message>
    <message>
        <source>鱼</source>
        <translation>Peces</translation>
    </message>
    <message>
        <source>版本1</source>
        <translation>Versión 1</translation>
    </message>
    <message>
        <source>版本2</source>
        <translation>Versión 2</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>仪器序列号不能为空，未保存</source>
        <translation>Número de serie vacío: no se guardó</translation>
    </message>
    <message>
        <source>仪器序列号已经更改，是否保存？</source>
        <translation>El número de serie ha cambiado. ¿Guardarlo?</translation>
    </message>
    <message>
        <source>清除服务器数据成功</source>
        <translation>Datos del servidor borrados</translation>
    </message>
    <message>
        <source>是否要删除数据库</source>
        <translation>¿Borrar la base de datos?</translation>
    </message>
    <message>
        <source>是否要删除服务器仪器数据</source>
        <translation>¿Borrar los datos del equipo en el servidor?</translation>
    </message>
</context>
<context>
    <name>LedSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>孔位:</source>
        <translation>Pocillo:</translation>
    </message>
    <message>
        <source>通道:</source>
        <translation>Canal:</translation>
    </message>
    <message>
        <source>电流强度:</source>
        <translation>Corriente:</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>绿全亮</source>
        <translation>Todos verdes</translation>
    </message>
    <message>
        <source>全灭</source>
        <translation>Apagar todo</translation>
    </message>
    <message>
        <source>数据个数</source>
        <translation>Lecturas</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>扩增曲线系数</source>
        <translation>Factor de curva</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>蓝全亮</source>
        <translation>Todos azules</translation>
    </message>
    <message>
        <source>PCR光源调控系统</source>
        <translation>Control de la fuente de luz PCR</translation>
    </message>
    <message>
        <source>光源</source>
        <translation>Fuente de luz</translation>
    </message>
    <message>
        <source>停止测试</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>LocalSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>风扇测试</source>
        <translation>Prueba del ventilador</translation>
    </message>
    <message>
        <source>占空比</source>
        <translation>Ciclo</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>散热器温度</source>
        <translation>Disipador</translation>
    </message>
    <message>
        <source>指示灯测试</source>
        <translation>Prueba de luces</translation>
    </message>
    <message>
        <source>灯光颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>开灯</source>
        <translation>Encender</translation>
    </message>
    <message>
        <source>关灯</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>老化测试程序</source>
        <translation>Programa de ensayo</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>导出数据到USB</source>
        <translation>Exportar datos a USB</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Borrar datos</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>正常程序</source>
        <translation>Normal (40 ciclos)</translation>
    </message>
    <message>
        <source>老化程序</source>
        <translation>Rodaje (400 ciclos)</translation>
    </message>
    <message>
        <source>45个循环</source>
        <translation>45 ciclos</translation>
    </message>
    <message>
        <source>导出成功</source>
        <translation>Exportación correcta</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Error al exportar</translation>
    </message>
    <message>
        <source>确定删除数据?</source>
        <translation>¿Borrar los datos?</translation>
    </message>
    <message>
        <source>设置</source>
        <comment>screen title</comment>
        <translation>Ajustes</translation>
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
    <name>TempArgSetWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PID参数设置</source>
        <translation>Parámetros PID</translation>
    </message>
    <message>
        <source>制冷片</source>
        <translation>Bloque</translation>
    </message>
    <message>
        <source>热盖</source>
        <translation>Tapa</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Tar</source>
        <translation>Tar</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>PCR温控调控系统</source>
        <translation>Control de temperatura PCR</translation>
    </message>
    <message>
        <source>温控</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>目标温度超出范围</source>
        <translation>Objetivo fuera de rango</translation>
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
